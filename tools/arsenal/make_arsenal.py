#!/usr/bin/env python3
"""Builds the player's arsenal as content: the first-person weapon models under the gameplay
camera's weapon holder, their animation clips and the weapon records.

Usage: tools/arsenal/make_arsenal.py [CONTENT_DIR]   (default: the content folder of this repository)

The models are low-poly assemblies of the engine's built-in meshes. Each weapon model is a root
object (the gun behaviour and clip player; the behaviour owns its local position and rotation) with
a child "Body" that the clips move, so a clip never fights the aim and run poses. Every model's
sight line runs along the Body's z axis through its origin, which puts the sights on the screen
centre when the root sits at (0, 0, z).

What it writes, and only that:
- scenes/gameplay.json: the weapon holder with its children, and the two firer objects after it;
- anim/clips.json: every clip before the first "rig_" clip (the rig clips are kept as they are);
- weapons/weapons.json: the records of the data-driven weapons;
- scenes/menu.json: the shop's preview stage "ShopStage", the last of the scene's objects.

The big parts of each gun wear the materials weapon<i>_standard and weapon<i>_mobile, which the
skins repaint; small parts (sights, bolts, hands) keep their own.
"""

import json
import math
import pathlib
import sys

FIRST_PERSON = 12
HOLDER = "Player/MainCamera/WeaponHolder"
CAMERA = "Player/MainCamera"
WEAPON_CAMERA = "Player/MainCamera/WeaponCamera"

# ---------------------------------------------------------------------------------------------
# Parts


def skin(index):
    """The two materials a weapon's skin repaints: its main body and its darker secondary parts."""
    return f"weapon{index}_standard", f"weapon{index}_mobile"


def obj(name, position=None, rotation=None, scale=None, behaviours=None, children=None, active=None, layer=FIRST_PERSON):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if layer is not None:
        o["layer"] = layer
    if position is not None:
        o["position"] = [round(v, 4) for v in position]
    if rotation is not None and any(abs(v) > 1e-6 for v in rotation):
        o["rotation"] = [round(v, 2) for v in rotation]
    if scale is not None:
        o["scale"] = [round(v, 4) for v in scale]
    if behaviours:
        o["behaviours"] = behaviours
    if children:
        o["children"] = children
    return o


def mesh(name, shape, material, position, scale, rotation=None, layer=FIRST_PERSON):
    return obj(name, position, rotation, scale, [{"class": "MeshRenderer", "mesh": shape, "material": material}], layer=layer)


def box(name, material, position, size, rotation=None, layer=FIRST_PERSON):
    return mesh(name, "box", material, position, size, rotation, layer)


def tube(name, material, position, diameter, length, axis="z", rotation=None, shape="cylinder", layer=FIRST_PERSON):
    """A cylinder (or cone, capsule) of `diameter` and `length` along a Body axis."""
    if rotation is None:
        rotation = {"z": [90, 0, 0], "x": [0, 0, 90], "y": [0, 0, 0]}[axis]
    return mesh(name, shape, material, position, [diameter, length / 2, diameter], rotation, layer)


def ball(name, material, position, diameter, layer=FIRST_PERSON):
    return mesh(name, "sphere", material, position, [diameter] * 3, None, layer)


def along(a, b):
    """Euler angles that turn a mesh's y axis from `a` toward `b`, and the distance."""
    d = [b[i] - a[i] for i in range(3)]
    length = math.sqrt(sum(v * v for v in d))
    n = [v / length for v in d]
    pitch = math.degrees(math.acos(max(-1.0, min(1.0, n[1]))))
    yaw = math.degrees(math.atan2(n[0], n[2]))
    return [pitch, yaw, 0], length


def limb(name, material, a, b, diameter, shape="capsule"):
    rotation, length = along(a, b)
    middle = [(a[i] + b[i]) / 2 for i in range(3)]
    return mesh(name, shape, material, middle, [diameter, length / 2, diameter * 0.9], rotation)


def ring(name, material, z, radius, length, wall=0.004, sides=8, y=0.0):
    """An open octagonal tube along z: seen from inside it frames the view, as a scope does."""
    parts = []
    side = 2 * radius * math.tan(math.pi / sides) + 0.001
    for i in range(sides):
        a = 2 * math.pi * (i + 0.5) / sides
        parts.append(box(f"{name}{i}", material, [radius * math.cos(a), y + radius * math.sin(a), z],
                         [side, wall, length], [0, 0, math.degrees(a) - 90]))
    return parts


def group(name, position, children, rotation=None):
    return obj(name, position, rotation, None, None, children)


def audio(name):
    return obj(name, behaviours=[{"class": "AudioSource"}])


def muzzle_parts(suffix, position, size=1.0):
    """The flash (hidden until a shot), the smoke emitter and nothing else at the barrel's end."""
    s = size
    flash = obj("Muzzle" + suffix, position, active=False, children=[
        tube("Cone", "muzzle_flash", [0, 0, 0.045 * s], 0.05 * s, 0.09 * s, shape="cone"),
        box("StarA", "muzzle_flash", [0, 0, 0.02 * s], [0.11 * s, 0.012 * s, 0.004], [0, 0, 0]),
        box("StarB", "muzzle_flash", [0, 0, 0.02 * s], [0.11 * s, 0.012 * s, 0.004], [0, 0, 60]),
        box("StarC", "muzzle_flash", [0, 0, 0.02 * s], [0.11 * s, 0.012 * s, 0.004], [0, 0, 120]),
        ball("Core", "muzzle_core", [0, 0, 0.012 * s], 0.03 * s),
    ])
    smoke = obj("Smoke" + suffix, position, behaviours=[
        {"class": "ParticleEmitter", "kind": "smoke", "color": [0.75, 0.75, 0.72, 0.35], "size": 0.03 * s,
         "lifetime": 0.8, "speed": 0.25, "maxParticles": 16}])
    return [flash, smoke]


# ---------------------------------------------------------------------------------------------
# Hands


def right_hand(grip, tilt=12, wrist_out=(0.07, -0.3, -0.42), sleeve=True):
    """A right hand closed on a grip centred at `grip`, its forearm running back to the shoulder."""
    gx, gy, gz = grip
    t = math.radians(tilt)

    def on_grip(h, forward):  # a point `h` up the grip axis and `forward` in front of it
        return [gx, gy + h * math.cos(t) - forward * math.sin(t), gz + h * math.sin(t) + forward * math.cos(t)]

    parts = [mesh("Palm", "sphere", "glove", [gx + 0.006, gy - 0.004, gz - 0.012], [0.042, 0.085, 0.058], [tilt, 0, 0])]
    for i, h in enumerate([0.012, -0.008, -0.028]):
        c = on_grip(h, 0.028)
        parts.append(limb(f"Finger{i}", "glove", [c[0] + 0.02, c[1], c[2] - 0.004], [c[0] - 0.016, c[1], c[2] + 0.002], 0.017))
    top = on_grip(0.03, 0.0)
    parts.append(limb("Thumb", "glove", [gx - 0.014, top[1] - 0.01, top[2] - 0.02], [gx - 0.016, top[1] + 0.004, top[2] + 0.03], 0.016))
    wrist = on_grip(-0.04, -0.03)
    out = [wrist[0] + wrist_out[0], wrist[1] + wrist_out[1], wrist[2] + wrist_out[2]]
    parts.append(limb("Forearm", "sleeve", wrist, out, 0.055))
    if sleeve:
        cuff = [wrist[i] + (out[i] - wrist[i]) * 0.55 for i in range(3)]
        far = [out[i] + (out[i] - wrist[i]) * 0.8 for i in range(3)]
        parts.append(limb("Sleeve", "sleeve", cuff, far, 0.085))
    return group("RightHand", [0, 0, 0], parts)


def left_hand(at, reach=(-0.16, -0.28, -0.38), under=True, name="LeftHand"):
    """A left hand cupping a handguard from below (or holding a grip beside it), forearm to the left."""
    x, y, z = at
    parts = [mesh("Palm", "sphere", "glove", [x - 0.004, y - 0.012, z], [0.045, 0.028, 0.075] if under else [0.024, 0.07, 0.06], [0, 0, 18 if under else 0])]
    for i, dz in enumerate([-0.022, 0.0, 0.022]):
        parts.append(limb(f"Finger{i}", "glove", [x - 0.02, y - 0.01, z + dz], [x + 0.024, y + 0.012, z + dz], 0.016))
    parts.append(limb("Thumb", "glove", [x - 0.02, y - 0.004, z - 0.03], [x - 0.022, y + 0.016, z + 0.02], 0.016))
    wrist = [x - 0.012, y - 0.03, z - 0.04]
    out = [wrist[0] + reach[0], wrist[1] + reach[1], wrist[2] + reach[2]]
    parts.append(limb("Forearm", "sleeve", wrist, out, 0.055))
    cuff = [wrist[i] + (out[i] - wrist[i]) * 0.55 for i in range(3)]
    far = [out[i] + (out[i] - wrist[i]) * 0.8 for i in range(3)]
    parts.append(limb("Sleeve", "sleeve", cuff, far, 0.085))
    return group(name, [0, 0, 0], parts)


# ---------------------------------------------------------------------------------------------
# Guns. Each returns (Body children, anchors): anchors name where the behaviours' parts sit.


def iron_sights(rear_z, front_z, base_y, material="gun_steel"):
    """A notch rear sight and a front post whose tops meet the sight line (y = 0)."""
    return [
        box("RearBase", material, [0, base_y + 0.006, rear_z], [0.026, 0.012, 0.016]),
        box("RearL", material, [-0.006, -0.004, rear_z], [0.004, 0.01, 0.006]),
        box("RearR", material, [0.006, -0.004, rear_z], [0.004, 0.01, 0.006]),
        box("FrontBase", material, [0, base_y + 0.008, front_z], [0.016, 0.016, 0.014]),
        box("FrontPost", material, [0, -0.012, front_z], [0.0035, 0.024, 0.004]),
        box("FrontEarL", material, [-0.009, -0.01, front_z], [0.003, 0.022, 0.01]),
        box("FrontEarR", material, [0.009, -0.01, front_z], [0.003, 0.022, 0.01]),
    ]


def holo_sight(z, base_y, material="gun_polymer"):
    """An open window sight with a red dot hanging on the sight line."""
    w, h = 0.034, 0.03
    return [
        box("HoloBase", material, [0, base_y + 0.006, z], [0.04, 0.012, 0.07]),
        box("HoloL", material, [-w / 2 - 0.002, base_y + 0.012 + h / 2, z + 0.02], [0.004, h + 0.008, 0.03]),
        box("HoloR", material, [w / 2 + 0.002, base_y + 0.012 + h / 2, z + 0.02], [0.004, h + 0.008, 0.03]),
        box("HoloTop", material, [0, base_y + 0.016 + h, z + 0.02], [w + 0.008, 0.004, 0.03]),
        ball("Dot", "reticle_red", [0, 0, z + 0.03], 0.0025),
    ]


def scope(z0, length, radius, base_y, material="gun_steel"):
    """A telescopic sight: an open tube with bells at both ends and a cross hair at the objective."""
    parts = []
    parts += ring("Eyepiece", material, z0 + 0.03, radius * 1.35, 0.06, wall=0.005)
    parts += ring("Tube", material, z0 + length / 2, radius, length - 0.1, wall=0.004)
    parts += ring("Objective", material, z0 + length - 0.035, radius * 1.55, 0.07, wall=0.005)
    cross_z = z0 + length - 0.06
    span = radius * 2.0
    parts += [
        box("CrossH", "reticle_black", [0, 0, cross_z], [span, 0.0007, 0.001]),
        box("CrossV", "reticle_black", [0, 0, cross_z], [0.0007, span, 0.001]),
        box("TurretTop", material, [0, radius + 0.008, z0 + length * 0.45], [0.02, 0.014, 0.02]),
        box("TurretSide", material, [radius + 0.008, 0, z0 + length * 0.45], [0.014, 0.02, 0.02]),
        box("MountA", material, [0, (base_y - radius) / 2 - 0.002, z0 + length * 0.3], [0.018, abs(base_y) - radius + 0.006, 0.02]),
        box("MountB", material, [0, (base_y - radius) / 2 - 0.002, z0 + length * 0.65], [0.018, abs(base_y) - radius + 0.006, 0.02]),
    ]
    return parts


def pistol(skin):
    standard, mobile = skin
    top = -0.006  # slide top, just under the sight line
    slide = group("Slide", [0, top - 0.015, 0], [
        box("Mesh", standard, [0, 0, 0.08], [0.027, 0.03, 0.19]),
        box("Port", "gun_black", [0.008, 0.0152, 0.05], [0.012, 0.001, 0.035]),
        box("Serration", "gun_black", [0, 0, -0.005], [0.0275, 0.022, 0.012]),
        box("RearL", "gun_steel", [-0.007, 0.019, 0.006], [0.006, 0.008, 0.008]),
        box("RearR", "gun_steel", [0.007, 0.019, 0.006], [0.006, 0.008, 0.008]),
        box("Front", "gun_steel", [0, 0.019, 0.165], [0.0035, 0.008, 0.006]),
    ])
    grip = [0, -0.1, -0.002]
    magazine = group("Magazine", grip, [
        box("Case", "gun_steel", [0, 0.0, 0], [0.021, 0.1, 0.034]),
        box("Base", "gun_polymer", [0, -0.058, 0.002], [0.03, 0.01, 0.052]),
    ], rotation=[12, 0, 0])
    parts = [
        slide,
        box("Frame", mobile, [0, -0.045, 0.07], [0.025, 0.02, 0.165]),
        box("Rail", "gun_polymer", [0, -0.053, 0.12], [0.02, 0.01, 0.06]),
        tube("Barrel", "gun_black", [0, -0.022, 0.172], 0.009, 0.006),
        box("Grip", mobile, grip, [0.028, 0.105, 0.048], [12, 0, 0]),
        box("Beaver", mobile, [0, -0.045, -0.02], [0.026, 0.018, 0.03]),
        box("GuardBottom", "gun_polymer", [0, -0.078, 0.045], [0.008, 0.005, 0.05]),
        box("GuardFront", "gun_polymer", [0, -0.064, 0.07], [0.008, 0.03, 0.006]),
        box("Trigger", "gun_steel", [0, -0.064, 0.035], [0.005, 0.018, 0.005], [-10, 0, 0]),
        magazine,
        right_hand(grip),
        left_hand([-0.024, -0.1, 0.012], reach=(-0.14, -0.26, -0.4), under=False),
    ]
    parts += muzzle_parts("", [0, -0.022, 0.18], 0.8)
    parts += [obj("ShellPoint", [0.014, -0.008, 0.05], [0, 90, 0])]
    return parts


def revolver(skin):
    standard, mobile = skin
    grip = [0, -0.1, -0.03]
    cylinder = group("Magazine", [0, -0.03, 0.035], [
        tube("Drum", mobile, [0, 0, 0], 0.04, 0.042),
        tube("Flutes", "gun_black", [0, 0, 0], 0.034, 0.044),
        tube("Pin", "gun_chrome", [0, 0, 0], 0.008, 0.05),
    ])
    hammer = group("Hammer", [0, -0.016, -0.01], [box("Spur", "gun_chrome", [0, 0.004, -0.006], [0.007, 0.016, 0.012], [-30, 0, 0])])
    parts = [
        box("Frame", standard, [0, -0.03, 0.025], [0.022, 0.035, 0.08]),
        box("TopStrap", standard, [0, -0.01, 0.04], [0.016, 0.008, 0.09]),
        tube("Barrel", standard, [0, -0.018, 0.14], 0.02, 0.16),
        box("Rib", standard, [0, -0.006, 0.14], [0.008, 0.008, 0.16]),
        box("Front", "gun_chrome", [0, -0.002, 0.215], [0.004, 0.008, 0.012]),
        box("RearNotchL", "gun_chrome", [-0.005, -0.003, 0.0], [0.004, 0.006, 0.008]),
        box("RearNotchR", "gun_chrome", [0.005, -0.003, 0.0], [0.004, 0.006, 0.008]),
        box("Ejector", "gun_chrome", [0, -0.036, 0.13], [0.01, 0.012, 0.1]),
        tube("Hole", "gun_black", [0, -0.018, 0.221], 0.011, 0.004),
        box("Grip", mobile, grip, [0.03, 0.11, 0.045], [18, 0, 0]),
        box("GuardBottom", "gun_chrome", [0, -0.075, 0.03], [0.007, 0.005, 0.04]),
        box("Trigger", "gun_chrome", [0, -0.062, 0.02], [0.005, 0.018, 0.005], [-10, 0, 0]),
        cylinder,
        hammer,
        right_hand(grip, tilt=18),
        left_hand([-0.024, -0.1, -0.02], reach=(-0.14, -0.26, -0.4), under=False),
    ]
    parts += muzzle_parts("", [0, -0.018, 0.226], 1.0)
    parts += [obj("ShellPoint", [0.01, -0.03, 0.035], [0, 90, 0])]
    return parts


def machine_pistol(side, skin):
    """One of the twin guns: a boxy machine pistol with a long magazine through the grip."""
    standard, mobile = skin
    grip = [0, -0.095, 0.0]
    magazine = group("Magazine", [0, -0.13, 0.002], [
        box("Case", mobile, [0, 0, 0], [0.02, 0.16, 0.03]),
        box("Base", "gun_polymer", [0, -0.082, 0], [0.026, 0.008, 0.036]),
    ], rotation=[6, 0, 0])
    parts = [
        box("Receiver", standard, [0, -0.028, 0.06], [0.032, 0.04, 0.2]),
        box("Top", "gun_steel", [0, -0.006, 0.06], [0.022, 0.008, 0.18]),
        tube("Barrel", "gun_steel", [0, -0.03, 0.18], 0.014, 0.05),
        tube("Compensator", "gun_black", [0, -0.03, 0.205], 0.02, 0.03),
        box("RearSight", "gun_steel", [0, -0.001, 0.0], [0.016, 0.008, 0.008]),
        box("FrontSight", "gun_steel", [0, -0.001, 0.15], [0.004, 0.008, 0.006]),
        box("Grip", mobile, grip, [0.03, 0.1, 0.045], [6, 0, 0]),
        box("Guard", "gun_polymer", [0, -0.075, 0.05], [0.008, 0.006, 0.05]),
        box("Trigger", "gun_steel", [0, -0.06, 0.04], [0.005, 0.016, 0.005]),
        magazine,
    ]
    if side == "R":
        parts.append(right_hand(grip, tilt=6))
    else:
        hand = right_hand(grip, tilt=6, wrist_out=(-0.07, -0.3, -0.42))
        hand["name"] = "LeftHand"
        mirror(hand)
        parts.append(hand)
    parts += muzzle_parts(side, [0, -0.03, 0.225], 0.9)
    parts += [obj("Shell" + side, [0.018 if side == "R" else -0.018, -0.012, 0.06], [0, 90 if side == "R" else -90, 0])]
    return parts


def mirror(o):
    """Reflects a part across the Body's x = 0 plane (a right hand made into a left)."""
    if "position" in o:
        o["position"][0] = -o["position"][0]
    if "rotation" in o:
        r = o["rotation"]
        o["rotation"] = [r[0], -r[1], -r[2]]
    for c in o.get("children", []):
        mirror(c)


def rifle(s):
    """Long guns: receiver, barrel, handguard, stock, grip, magazine and a sight, from the shape `s`."""
    top = s["top"]  # receiver top below the sight line
    rh = s.get("receiver_h", 0.06)
    rz0, rz1 = s["receiver"]
    ry = top - rh / 2
    bore = top - 0.018
    parts = [
        box("Receiver", s["body"], [0, ry, (rz0 + rz1) / 2], [0.05, rh, rz1 - rz0]),
        box("Rail", s.get("rail", "gun_steel"), [0, top + 0.004, (rz0 + rz1) / 2 + 0.02], [0.022, 0.008, rz1 - rz0 - 0.04]),
    ]
    hz0, hz1 = s["handguard"]
    parts.append(box("Handguard", s.get("handguard_mat", s["body"]), [0, bore - 0.004, (hz0 + hz1) / 2],
                     [0.048, s.get("handguard_h", 0.05), hz1 - hz0]))
    bz1 = s["barrel_end"]
    parts.append(tube("Barrel", "gun_steel", [0, bore, (hz1 + bz1) / 2], s.get("barrel_d", 0.018), bz1 - hz1 + 0.02))
    if s.get("brake"):
        parts.append(box("Brake", "gun_black", [0, bore, bz1 - 0.03], [0.032, 0.028, 0.06]))
        parts.append(box("BrakeSlot", "gun_steel", [0, bore, bz1 - 0.03], [0.034, 0.008, 0.02]))
    else:
        parts.append(tube("FlashHider", "gun_black", [0, bore, bz1 - 0.02], s.get("barrel_d", 0.018) + 0.008, 0.04))
    muzzle = [0, bore, bz1 + 0.005]
    # Grip and trigger under the rear of the receiver.
    grip = [0, ry - rh / 2 - 0.045, s["grip_z"]]
    parts += [
        box("Grip", s.get("grip_mat", "gun_polymer"), grip, [0.03, 0.1, 0.045], [16, 0, 0]),
        box("Guard", s["body"], [0, ry - rh / 2 - 0.025, s["grip_z"] + 0.05], [0.01, 0.006, 0.07]),
        box("Trigger", "gun_steel", [0, ry - rh / 2 - 0.012, s["grip_z"] + 0.04], [0.005, 0.02, 0.005], [-10, 0, 0]),
    ]
    # Stock.
    stock = s.get("stock", "solid")
    sm = s.get("stock_mat", s["body"])
    if stock == "solid":
        parts += [
            box("Stock", sm, [0, ry - 0.008, rz0 - 0.13], [0.04, rh + 0.012, 0.26], [-4, 0, 0]),
            box("Cheek", sm, [0, ry + rh / 2 - 0.008, rz0 - 0.12], [0.036, 0.02, 0.2]),
            box("ButtPad", "gun_rubber", [0, ry - 0.02, rz0 - 0.265], [0.042, rh + 0.05, 0.016], [-4, 0, 0]),
        ]
    elif stock == "thumbhole":
        parts += [
            box("StockTop", sm, [0, ry + 0.005, rz0 - 0.14], [0.04, 0.04, 0.28]),
            box("StockBottom", sm, [0, ry - 0.06, rz0 - 0.17], [0.04, 0.03, 0.22], [8, 0, 0]),
            box("StockRear", sm, [0, ry - 0.03, rz0 - 0.27], [0.04, 0.1, 0.04]),
            box("ButtPad", "gun_rubber", [0, ry - 0.03, rz0 - 0.295], [0.042, 0.11, 0.014]),
        ]
    elif stock == "folding":
        parts += [
            box("StockTube", "gun_steel", [0, ry, rz0 - 0.12], [0.016, 0.016, 0.24]),
            box("StockLower", "gun_steel", [0, ry - 0.045, rz0 - 0.12], [0.012, 0.012, 0.22], [-10, 0, 0]),
            box("ButtPlate", "gun_steel", [0, ry - 0.025, rz0 - 0.24], [0.03, 0.08, 0.012]),
        ]
    # Magazine.
    mag = s.get("mag", "straight")
    mz = s["mag_z"]
    my = ry - rh / 2
    mag_mat = s.get("mag_mat", "gun_steel")
    if mag == "curved":
        segs = [box("Upper", mag_mat, [0, -0.04, 0], [0.024, 0.08, 0.05]),
                box("Lower", mag_mat, [0, -0.11, 0.018], [0.024, 0.07, 0.05], [-18, 0, 0]),
                box("Base", "gun_polymer", [0, -0.148, 0.03], [0.03, 0.01, 0.056], [-18, 0, 0])]
    elif mag == "box":
        segs = [box("Case", mag_mat, [0, -0.03, 0], [0.03, 0.06, 0.07]),
                box("Base", "gun_polymer", [0, -0.062, 0], [0.034, 0.008, 0.074])]
    else:
        length = s.get("mag_len", 0.12)
        segs = [box("Case", mag_mat, [0, -length / 2, 0], [0.022, length, 0.036]),
                box("Base", "gun_polymer", [0, -length - 0.004, 0], [0.028, 0.009, 0.042])]
    magazine = group("Magazine", [0, my + 0.01, mz], segs, rotation=[s.get("mag_tilt", 0), 0, 0])
    parts.append(magazine)
    parts.append(box("MagWell", s["body"], [0, my - 0.008, mz], [0.034, 0.02, 0.05]))
    # Sight.
    sight = s.get("sight", "iron")
    if sight == "iron":
        parts += iron_sights(rz0 + 0.03, hz1 - 0.01, top)
    elif sight == "holo":
        parts += holo_sight(rz0 + 0.06, top + 0.008)
    elif sight == "scope":
        parts += scope(s.get("scope_z", rz0), s["scope_len"], s["scope_r"], top + 0.008)
    # Bolt handle on the right, or a charging handle.
    if s.get("bolt"):
        bz = s.get("bolt_z", rz0 + 0.06)
        parts.append(group("Bolt", [0.0, ry + 0.012, bz], [
            tube("Sleeve", "gun_steel", [0, 0, 0], 0.024, 0.08, shape="cylinder"),
            limb("Handle", "gun_steel", [0.01, 0, -0.02], [0.05, -0.025, -0.03], 0.009, shape="cylinder"),
            ball("Knob", "gun_black", [0.052, -0.027, -0.03], 0.02),
        ]))
    else:
        parts.append(group("Bolt", [0.027, ry + 0.01, rz0 + 0.09], [box("Handle", "gun_steel", [0, 0, 0], [0.012, 0.012, 0.03])]))
    if s.get("bipod"):
        parts += [limb("BipodL", "gun_black", [-0.01, bore - 0.03, hz1 - 0.03], [-0.05, bore - 0.2, hz1 + 0.05], 0.012, "cylinder"),
                  limb("BipodR", "gun_black", [0.01, bore - 0.03, hz1 - 0.03], [0.05, bore - 0.2, hz1 + 0.05], 0.012, "cylinder")]
    # Hands.
    parts.append(right_hand(grip, tilt=16))
    lh = s.get("left_hand", [0, bore - 0.03, (hz0 + hz1) / 2])
    parts.append(left_hand([lh[0] - 0.004, lh[1], lh[2]]))
    parts += muzzle_parts("", muzzle, s.get("flash", 1.0))
    parts.append(obj("ShellPoint", [0.03, ry + 0.012, rz0 + 0.12], [0, 90, 0]))
    return parts


def shotgun(skin):
    standard, mobile = skin
    top = -0.014
    parts = [
        box("Receiver", standard, [0, -0.045, 0.08], [0.046, 0.062, 0.2]),
        box("Port", "gun_black", [0.0232, -0.035, 0.09], [0.001, 0.025, 0.06]),
        tube("Barrel", "gun_steel", [0, -0.028, 0.45], 0.024, 0.56),
        box("Rib", "gun_steel", [0, -0.014, 0.45], [0.008, 0.006, 0.54]),
        ball("Bead", "gun_brass", [0, -0.006, 0.725], 0.007),
        box("RearGroove", "gun_black", [0, -0.0135, -0.015], [0.012, 0.001, 0.01]),
        tube("MagTube", standard, [0, -0.064, 0.4], 0.024, 0.46),
        tube("TubeCap", "gun_black", [0, -0.064, 0.635], 0.026, 0.012),
        box("Grip", mobile, [0, -0.108, -0.05], [0.034, 0.09, 0.05], [28, 0, 0]),
        box("Stock", mobile, [0, -0.085, -0.2], [0.042, 0.07, 0.26], [-6, 0, 0]),
        box("Comb", mobile, [0, -0.048, -0.18], [0.038, 0.02, 0.2], [-2, 0, 0]),
        box("ButtPad", "gun_rubber", [0, -0.1, -0.335], [0.044, 0.1, 0.016], [-6, 0, 0]),
        box("Guard", "gun_steel", [0, -0.085, 0.02], [0.01, 0.006, 0.07]),
        box("Trigger", "gun_steel", [0, -0.078, 0.012], [0.005, 0.02, 0.005], [-10, 0, 0]),
        group("Pump", [0, -0.064, 0.36], [
            box("Forend", mobile, [0, -0.004, 0], [0.046, 0.044, 0.16]),
            box("GrooveA", "gun_black", [0, -0.004, -0.04], [0.047, 0.036, 0.006]),
            box("GrooveB", "gun_black", [0, -0.004, 0.0], [0.047, 0.036, 0.006]),
            box("GrooveC", "gun_black", [0, -0.004, 0.04], [0.047, 0.036, 0.006]),
            box("Bar", "gun_steel", [0.016, 0.014, -0.13], [0.005, 0.006, 0.16]),
            left_hand([-0.004, -0.024, 0.0], reach=(-0.17, -0.26, -0.4)),
        ]),
        group("Magazine", [0, -0.06, 0.09], [
            tube("Hull", "shell_red", [0, 0, 0.01], 0.019, 0.05),
            tube("Head", "gun_brass", [0, 0, -0.02], 0.02, 0.014),
        ]),
        right_hand([0, -0.108, -0.05], tilt=28),
    ]
    parts += muzzle_parts("", [0, -0.028, 0.735], 1.5)
    parts.append(obj("ShellPoint", [0.03, -0.035, 0.09], [0, 90, 0]))
    return parts


def launcher(skin):
    """A shoulder-fired tube with the sight on its left and a rocket standing out of the front."""
    standard, mobile = skin
    c = [0.055, -0.05]  # tube centre, right of and below the sight line
    tx, ty = c
    rocket = group("Rocket", [tx, ty, 0.52], [
        tube("Neck", "rocket_body", [0, 0, 0.0], 0.05, 0.08),
        tube("Warhead", "rocket_head", [0, 0, 0.08], 0.1, 0.1),
        tube("Nose", "rocket_head", [0, 0, 0.17], 0.1, 0.08, shape="cone"),
        tube("Tip", "gun_steel", [0, 0, 0.215], 0.016, 0.02),
    ])
    parts = [
        tube("Tube", standard, [tx, ty, 0.15], 0.075, 0.78),
        tube("Front", "gun_black", [tx, ty, 0.52], 0.085, 0.04),
        tube("Rear", "gun_black", [tx, ty, -0.23], 0.095, 0.06),
        tube("RearBell", "gun_black", [tx, ty, -0.28], 0.11, 0.05, shape="cone", rotation=[-90, 0, 0]),
        box("Heatguard", mobile, [tx, ty, 0.05], [0.085, 0.085, 0.22]),
        box("SightBracket", "gun_black", [0.02, -0.02, 0.08], [0.04, 0.012, 0.04]),
        box("SightBody", "gun_black", [0, -0.024, 0.07], [0.026, 0.014, 0.1]),
        box("SightHoodL", "gun_black", [-0.012, 0.0, 0.12], [0.003, 0.032, 0.03]),
        box("SightHoodR", "gun_black", [0.012, 0.0, 0.12], [0.003, 0.032, 0.03]),
        box("SightHoodTop", "gun_black", [0, 0.016, 0.12], [0.026, 0.003, 0.03]),
        ball("Dot", "reticle_red", [0, 0, 0.13], 0.003),
        box("RearPost", "gun_black", [0, -0.016, 0.0], [0.01, 0.01, 0.01]),
        box("Grip", mobile, [tx, ty - 0.085, 0.0], [0.03, 0.09, 0.045], [12, 0, 0]),
        box("GripMount", "gun_black", [tx, ty - 0.045, 0.0], [0.03, 0.02, 0.07]),
        box("ForeGrip", mobile, [tx, ty - 0.085, 0.2], [0.03, 0.08, 0.04], [6, 0, 0]),
        box("ForeMount", "gun_black", [tx, ty - 0.045, 0.2], [0.03, 0.02, 0.05]),
        box("Trigger", "gun_steel", [tx, ty - 0.055, 0.035], [0.005, 0.018, 0.005]),
        rocket,
        right_hand([tx, ty - 0.085, 0.0], tilt=12),
        left_hand([tx - 0.02, ty - 0.07, 0.2], reach=(-0.2, -0.22, -0.42), under=False),
    ]
    parts += muzzle_parts("", [tx, ty, 0.545], 2.0)
    parts.append(obj("ShellPoint", [tx, ty, -0.3], [0, 180, 0]))
    return parts


def empty_hands():
    return [
        group("RightHand", [0.13, -0.11, 0.3], [
            mesh("Palm", "sphere", "glove", [0, 0, 0], [0.06, 0.08, 0.04], [-20, -10, 10]),
            limb("Fingers", "glove", [-0.02, 0.02, 0.02], [0.02, 0.022, 0.025], 0.03),
            limb("Thumb", "glove", [-0.025, -0.01, 0.0], [-0.028, 0.015, 0.03], 0.018),
            limb("Forearm", "sleeve", [0, -0.04, -0.01], [0.07, -0.3, -0.3], 0.055),
            limb("Sleeve", "sleeve", [0.04, -0.18, -0.17], [0.12, -0.45, -0.5], 0.085),
        ]),
        group("LeftHand", [-0.13, -0.115, 0.29], [
            mesh("Palm", "sphere", "glove", [0, 0, 0], [0.06, 0.08, 0.04], [-20, 10, -10]),
            limb("Fingers", "glove", [0.02, 0.02, 0.02], [-0.02, 0.022, 0.025], 0.03),
            limb("Thumb", "glove", [0.025, -0.01, 0.0], [0.028, 0.015, 0.03], 0.018),
            limb("Forearm", "sleeve", [0, -0.04, -0.01], [-0.07, -0.3, -0.3], 0.055),
            limb("Sleeve", "sleeve", [-0.04, -0.18, -0.17], [-0.12, -0.45, -0.5], 0.085),
        ]),
    ]


def knife():
    return [
        box("Blade", "blade_steel", [0, 0, 0.11], [0.004, 0.028, 0.14]),
        box("Spine", "gun_steel", [0, 0.012, 0.1], [0.006, 0.006, 0.12]),
        box("Tip", "blade_steel", [0, 0.004, 0.19], [0.004, 0.02, 0.03], [-25, 0, 0]),
        box("Guard", "gun_black", [0, 0, 0.035], [0.012, 0.05, 0.008]),
        tube("Handle", "gun_rubber", [0, 0, -0.02], 0.026, 0.1),
        tube("Pommel", "gun_steel", [0, 0, -0.075], 0.03, 0.012),
        right_hand([0, 0, -0.02], tilt=90, wrist_out=(0.06, -0.3, -0.3)),
    ]


def grenade_hand():
    return [
        group("Grenade", [0, 0, 0], [
            ball("Body", "grenade_olive", [0, 0, 0], 0.06),
            tube("Fuse", "gun_steel", [0, 0.034, 0], 0.018, 0.016, axis="y"),
            box("Lever", "gun_steel", [0.012, 0.02, 0.0], [0.006, 0.04, 0.014], [0, 0, -30]),
            tube("Pin", "gun_brass", [-0.016, 0.038, 0], 0.016, 0.003, axis="x"),
        ]),
        box("Palm", "glove", [0.028, -0.01, -0.01], [0.03, 0.07, 0.06]),
        limb("Fingers", "glove", [0.01, 0.03, 0.03], [-0.025, 0.0, 0.035], 0.022),
        limb("Thumb", "glove", [0.02, 0.02, -0.03], [-0.015, 0.02, -0.01], 0.018),
        limb("Forearm", "sleeve", [0.04, -0.045, -0.02], [0.12, -0.33, -0.3], 0.055),
        limb("Sleeve", "sleeve", [0.08, -0.2, -0.17], [0.17, -0.48, -0.5], 0.085),
    ]


# ---------------------------------------------------------------------------------------------
# Clips


def key(t, position=None, rotation=None):
    k = {"time": round(t, 4)}
    if position is not None:
        k["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        k["rotation"] = [round(v, 2) for v in rotation]
    return k


def track(child, keys):
    return {"child": child, "keys": keys}


REST = ([0, 0, 0], [0, 0, 0])


def kick_track(length, lift, back, roll=0.0, child="Body"):
    """A shot: the body jumps up and back, then settles."""
    return track(child, [key(0, *REST), key(length * 0.2, [0, 0.004, -back], [-lift, 0, roll]),
                         key(length * 0.6, [0, 0.001, -back * 0.25], [-lift * 0.25, 0, 0]), key(length, *REST)])


def draw_clip(length, low=(0.02, -0.22, -0.06), turn=(45, 10, -15), extra=()):
    return {"length": length, "tracks": [track("Body", [key(0, low, turn), key(length * 0.7, [0, 0.006, 0], [-3, 0, 0]),
                                                         key(length, *REST)])] + list(extra)}


def hide_clip(length=0.22, low=(0.02, -0.22, -0.06), turn=(45, 10, -15)):
    return {"length": length, "tracks": [track("Body", [key(0, *REST), key(length, low, turn)])]}


def rest_track(child, position, rotation=(0, 0, 0)):
    """Holds a moving part at its rest pose, so a clip cut short elsewhere leaves nothing astray."""
    return track(child, [key(0, position, rotation)])


def reload_clip(length, mag_rest, mag_rot, drop=(0, -0.25, 0.04), tilt=(8, -8, 22), hand=None, extra=()):
    """The body rolls over, the magazine drops out and a fresh one goes in, the hand fetching it."""
    L = length
    out = [mag_rest[i] + drop[i] for i in range(3)]
    tracks = [
        track("Body", [key(0, *REST), key(L * 0.15, [0, -0.02, 0], tilt), key(L * 0.85, [0, -0.02, 0], tilt),
                       key(L, *REST)]),
        track("Body/Magazine", [key(0, mag_rest, mag_rot), key(L * 0.18, mag_rest, mag_rot), key(L * 0.3, out, mag_rot),
                                key(L * 0.55, out, mag_rot), key(L * 0.72, mag_rest, mag_rot), key(L, mag_rest, mag_rot)]),
    ]
    if hand:
        to = [mag_rest[i] + drop[i] * 0.6 - hand[i] for i in range(3)]
        tracks.append(track("Body/LeftHand", [key(0, *REST), key(L * 0.25, [0, 0, 0]), key(L * 0.42, to, [0, 0, 0]),
                                              key(L * 0.55, to, [0, 0, 0]), key(L * 0.72, [mag_rest[i] - hand[i] for i in range(3)]),
                                              key(L * 0.86, [0, 0, 0]), key(L, *REST)]))
    tracks += list(extra)
    return {"length": L, "tracks": tracks}


# ---------------------------------------------------------------------------------------------
# The twelve weapons in the shop's order, plus the melee knife and the grenade hand.


def find(parts, name):
    for p in parts:
        if p["name"] == name:
            return p
        found = find(p.get("children", []), name)
        if found:
            return found
    return None


def weapon_root(name, parts, behaviour, clips, default_clip, position):
    return obj(name, position, active=False, behaviours=[behaviour, {"class": "ClipPlayer", "clips": clips, "defaultClip": default_clip}],
               children=[group("Body", [0, 0, 0], parts), audio("Audio"), audio("Shot")])


def scoped(model):
    # Aimed, the scope fills the screen and the rifle itself is not drawn.
    model["behaviours"].insert(1, {"class": "ScopeOverlay", "overlay": "Player/PlayerHUD/Scope", "tolerance": 2})
    return model


def path(*names):
    return "/".join([HOLDER] + list(names))


def shooter_entry(cls, name, n, clips, mag=True):
    """A hand-held gun's fields; `n` holds the numbers that make this gun itself."""
    e = {"class": cls,
         "normalposition": n["normal"], "aimposition": n["aim"], "runposition": n["run"],
         "aimFOV": n["aimFOV"], "normalFOV": 65, "weaponnormalFOV": n.get("weaponFOV", 50), "weaponaimFOV": n["weaponaimFOV"],
         "speed": n["speed"],
         "mySoundSource": path(name, "Audio"), "fireSoundSource": path(name, "Shot"),
         "emptySound": "empty_click", "fireSound": n["fireSound"], "readySound": n["readySound"], "reloadSound": n["reloadSound"],
         "projectilecount": n.get("projectilecount", 1), "spreadNormal": n["spreadNormal"], "spreadAim": n["spreadAim"],
         "force": n["force"], "damage": n["damage"], "range": n["range"], "maxrecoil": n["recoil"],
         "fireAnim": clips["fire"], "fireAnimSpeed": n.get("fireAnimSpeed", 1.0), "reloadAnim": clips["reload"],
         "readyAnim": clips["ready"], "hideAnim": clips["hide"],
         "shell": "shell", "shellPos": path(name, "Body/ShellPoint"), "shellejectdelay": n["shellejectdelay"],
         "ammo": n["ammo"], "currentammo": n["currentammo"],
         "muzzle": path(name, "Body/Muzzle"), "muzzlesmoke": path(name, "Body/Smoke"), "clipShell": path(name, "Body/Magazine"),
         "weaponcamera": WEAPON_CAMERA, "recoilCamera": CAMERA,
         "runXrotation": n["runX"], "runYrotation": n["runY"],
         "rayfirer": "Player/MainCamera/RayFirer", "player": "Player"}
    if cls == "sniper":
        e["ejectshellAnim"] = clips["bolt"]
        e["recoil"] = n["recoil"]
        e["inaccuracy"] = n["spreadAim"]
        del e["maxrecoil"]
    return e


def record(name, n, clips, sides=("", ""), shells=("ShellPoint", "ShellPoint"), firer="RayFirer"):
    """A data-driven weapon's record; single-barrel weapons name one part in both entries."""
    fire = clips["fire"] if isinstance(clips["fire"], list) else [clips["fire"], clips["fire"]]
    return {
        "WeaponName": n["title"], "weaponType": n["type"],
        "normalposition": n["normal"], "aimposition": n["aim"], "retractPos": n["retract"],
        "aimFOV": n["aimFOV"], "normalFOV": 65, "weaponnormalFOV": n.get("weaponFOV", 50), "weaponaimFOV": n["weaponaimFOV"],
        "speed": n["speed"],
        "mySoundSource": path(name, "Audio"),
        "fireSoundSource": [path(name, "Shot" + sides[0]), path(name, "Shot" + sides[1])],
        "emptySound": "empty_click", "fireSound": n["fireSound"], "readySound": n["readySound"], "reloadSound": n["reloadSound"],
        "projectilecount": n.get("projectilecount", 1), "inaccuracy": n["spreadNormal"],
        "spreadNormal": n["spreadNormal"], "spreadAim": n["spreadAim"],
        "force": n["force"], "damage": n["damage"], "range": n["range"],
        "recoil": n["recoil"], "maxrecoil": n["recoil"],
        "fireAnimSpeed": n.get("fireAnimSpeed", 1.0), "fireAnim": fire, "reloadAnim": clips["reload"],
        "readyAnim": clips["ready"], "hideAnim": clips["hide"],
        "shell": n.get("shell", "shell"), "shellPos": [path(name, shells[0]), path(name, shells[1])],
        "shellejectdelay": n["shellejectdelay"],
        "ammo": n["ammo"], "currentammo": n["currentammo"], "clipSize": n["currentammo"],
        "muzzle": [path(name, n.get("muzzle_dir", "Body/") + "Muzzle" + sides[0]),
                   path(name, n.get("muzzle_dir2", n.get("muzzle_dir", "Body/")) + "Muzzle" + sides[1])],
        "muzzlesmoke": [path(name, n.get("muzzle_dir", "Body/") + "Smoke" + sides[0]),
                        path(name, n.get("muzzle_dir2", n.get("muzzle_dir", "Body/")) + "Smoke" + sides[1])],
        "weaponcamera": WEAPON_CAMERA, "recoilCamera": CAMERA,
        "runXrotation": n["runX"], "runYrotation": n["runY"], "runposition": n["run"],
        "grenadethrower": path("GrenadeHand"), "meleeweapon": path("Knife"),
        "rayfirer": "Player/MainCamera/" + firer, "player": "Player",
    }


def build():
    models, clips, records = [], {}, {}

    def add_clips(prefix, table):
        names = {}
        for role, clip in table.items():
            clip_name = f"{prefix}_{role}"
            clips[clip_name] = clip
            names[role] = clip_name
        return names

    # 0 Pistol (data-driven): quick, light, accurate when aimed.
    parts = pistol(skin(0))
    slide_rest = find(parts, "Slide")["position"]
    mag = find(parts, "Magazine")
    c = add_clips("pistol", {
        "ready": draw_clip(0.4, extra=[rest_track("Body/Slide", slide_rest)]),
        "hide": hide_clip(0.2),
        "fire": {"length": 0.18, "tracks": [
            kick_track(0.18, 7, 0.03),
            track("Body/Slide", [key(0, slide_rest), key(0.03, [0, slide_rest[1], -0.04]), key(0.1, slide_rest)])]},
        "reload": reload_clip(1.4, mag["position"], mag.get("rotation", [0, 0, 0]), drop=(0, -0.22, 0.02), tilt=(6, -6, 18),
                              extra=[track("Body/Slide", [key(0, slide_rest), key(1.15, slide_rest), key(1.22, [0, slide_rest[1], -0.04]),
                                                          key(1.3, slide_rest)])]),
    })
    n = dict(title="Pistol", type="Pistol", normal=[0.085, -0.07, 0.34], aim=[0, 0.0, 0.3], run=[0.065, -0.08, 0.3],
             retract=[0.1, -0.35, 0.2], aimFOV=55, weaponaimFOV=42, speed=1.2, fireSound="shot_pistol",
             readySound="draw_pistol", reloadSound="reload_pistol", spreadNormal=0.045, spreadAim=0.012, force=300,
             damage=25, range=60, recoil=3, shellejectdelay=0.02, ammo=96, currentammo=12, runX=-10, runY=-20)
    models.append(weapon_root("Pistol", parts, {"class": "WeaponController", "weapon": "pistol"}, list(c.values()), c["ready"], n["normal"]))
    records["pistol"] = record("Pistol", n, c, shells=("Body/ShellPoint", "Body/ShellPoint"))

    # 1 SMG (hand-held): fast and loose.
    smg = dict(body=skin(1)[0], handguard_mat=skin(1)[1], grip_mat=skin(1)[1], mag_mat=skin(1)[1],
               top=-0.04, receiver=(-0.02, 0.24), handguard=(0.16, 0.33), barrel_end=0.4, grip_z=0.04,
               stock="folding", mag="straight", mag_len=0.15, mag_z=0.12, mag_tilt=4, sight="holo", flash=0.9)
    parts = rifle(smg)
    mag = find(parts, "Magazine")
    bolt = find(parts, "Bolt")["position"]
    c = add_clips("smg", {
        "ready": draw_clip(0.45, extra=[rest_track("Body/Bolt", bolt)]),
        "hide": hide_clip(),
        "fire": {"length": 0.08, "tracks": [kick_track(0.08, 2.5, 0.012),
                                            track("Body/Bolt", [key(0, bolt), key(0.02, [bolt[0], bolt[1], bolt[2] - 0.03]), key(0.06, bolt)])]},
        "reload": reload_clip(1.8, mag["position"], mag.get("rotation", [0, 0, 0]), hand=[-0.004, -0.058 - 0.03, 0.245]),
    })
    n = dict(normal=[0.1, -0.075, 0.22], aim=[0, 0, 0.17], run=[0.08, -0.085, 0.18], aimFOV=50, weaponaimFOV=42, speed=1.2,
             fireSound="shot_smg", readySound="draw_rifle", reloadSound="reload_smg", spreadNormal=0.07, spreadAim=0.03,
             force=200, damage=16, range=50, recoil=1.6, shellejectdelay=0.01, ammo=180, currentammo=30, runX=-10, runY=-25)
    models.append(weapon_root("SMG", parts, shooter_entry("genericShooter", "SMG", n, c), list(c.values()), c["ready"], n["normal"]))

    # 2 Assault rifle (hand-held): steady automatic fire with a red-dot sight.
    ar = dict(body=skin(2)[0], rail="gun_black", top=-0.045, receiver=(-0.02, 0.3), handguard=(0.3, 0.55), barrel_end=0.66,
              grip_z=0.03, stock="solid", stock_mat=skin(2)[1], mag="curved", mag_z=0.16, mag_tilt=6, sight="holo",
              handguard_mat=skin(2)[1], grip_mat=skin(2)[1], mag_mat=skin(2)[1])
    parts = rifle(ar)
    mag = find(parts, "Magazine")
    bolt = find(parts, "Bolt")["position"]
    c = add_clips("assault", {
        "ready": draw_clip(0.5, extra=[rest_track("Body/Bolt", bolt)]),
        "hide": hide_clip(),
        "fire": {"length": 0.1, "tracks": [kick_track(0.1, 3.5, 0.018),
                                           track("Body/Bolt", [key(0, bolt), key(0.025, [bolt[0], bolt[1], bolt[2] - 0.04]), key(0.08, bolt)])]},
        "reload": reload_clip(2.2, mag["position"], mag.get("rotation", [0, 0, 0]), hand=[-0.004, -0.063 - 0.03, 0.425],
                              extra=[track("Body/Bolt", [key(0, bolt), key(1.75, bolt), key(1.85, [bolt[0], bolt[1], bolt[2] - 0.06]),
                                                         key(1.95, bolt)])]),
    })
    n = dict(normal=[0.1, -0.08, 0.2], aim=[0, 0, 0.16], run=[0.08, -0.09, 0.16], aimFOV=45, weaponaimFOV=40, speed=1.0,
             fireSound="shot_assault", readySound="draw_rifle", reloadSound="reload_rifle", spreadNormal=0.06, spreadAim=0.012,
             force=450, damage=28, range=120, recoil=2.6, shellejectdelay=0.01, ammo=210, currentammo=30, runX=-10, runY=-25)
    models.append(weapon_root("AssaultRifle", parts, shooter_entry("genericShooter", "AssaultRifle", n, c), list(c.values()), c["ready"], n["normal"]))

    # 3 Pump shotgun (hand-held): eight pellets, a slow pump.
    parts = shotgun(skin(3))
    pump = find(parts, "Pump")["position"]
    shell = find(parts, "Magazine")["position"]
    back = [pump[0], pump[1], pump[2] - 0.09]
    load = [shell[0], shell[1] - 0.1, shell[2] + 0.02]
    c = add_clips("shotgun", {
        "ready": draw_clip(0.55, extra=[track("Body/Pump", [key(0, pump), key(0.3, pump), key(0.4, back), key(0.52, pump)])]),
        "hide": hide_clip(),
        "fire": {"length": 0.85, "tracks": [
            track("Body", [key(0, *REST), key(0.06, [0, 0.012, -0.06], [-14, 0, 2]), key(0.3, [0, 0, -0.01], [-2, 0, 0]),
                           key(0.45, [0, -0.004, -0.015], [2, 0, 3]), key(0.62, [0, -0.004, 0.0], [2, 0, 3]), key(0.85, *REST)]),
            track("Body/Pump", [key(0, pump), key(0.35, pump), key(0.48, back), key(0.62, pump)])]},
        "reload": {"length": 2.6, "tracks": [
            track("Body", [key(0, *REST), key(0.3, [0, -0.01, 0.0], [4, 0, -28]), key(2.3, [0, -0.01, 0.0], [4, 0, -28]), key(2.6, *REST)]),
            track("Body/Magazine", sum([[key(0.35 + 0.6 * i, load), key(0.6 + 0.6 * i, shell), key(0.62 + 0.6 * i, load)] for i in range(3)], [])
                  + [key(2.2, load), key(2.25, shell)]),
            track("Body/Pump", [key(0, pump), key(2.3, pump), key(2.4, back), key(2.52, pump)])]},
    })
    n = dict(normal=[0.1, -0.065, 0.24], aim=[0, 0.0, 0.22], run=[0.08, -0.075, 0.2], aimFOV=55, weaponaimFOV=44, speed=0.9,
             fireSound="shot_shotgun", readySound="pump", reloadSound="reload_shotgun", projectilecount=8, spreadNormal=0.16,
             spreadAim=0.11, force=180, damage=14, range=30, recoil=8, shellejectdelay=0.5, ammo=48, currentammo=8, runX=-10, runY=-25)
    models.append(weapon_root("Shotgun", parts, shooter_entry("genericShooter", "Shotgun", n, c), list(c.values()), c["ready"], n["normal"]))

    # 4 Twin machine pistols (data-driven, two muzzles): the weapon the shop does not sell.
    left, right = machine_pistol("L", skin(4)), machine_pistol("R", skin(4))
    gl, gr = [-0.13, 0.0, 0.0], [0.13, 0.0, 0.0]
    magl = find(left, "Magazine")
    c = add_clips("twin", {
        "ready": draw_clip(0.45, low=(0, -0.25, -0.05), turn=(50, 0, 0),
                           extra=[rest_track("Body/GunL", gl), rest_track("Body/GunR", gr)]),
        "hide": hide_clip(0.2, low=(0, -0.25, -0.05), turn=(50, 0, 0)),
        "fire_l": {"length": 0.07, "tracks": [track("Body/GunL", [key(0, gl), key(0.015, [gl[0], gl[1] + 0.006, gl[2] - 0.025], [-6, 0, 0]), key(0.07, gl)])]},
        "fire_r": {"length": 0.07, "tracks": [track("Body/GunR", [key(0, gr), key(0.015, [gr[0], gr[1] + 0.006, gr[2] - 0.025], [-6, 0, 0]), key(0.07, gr)])]},
        "reload": {"length": 2.0, "tracks": [
            track("Body", [key(0, *REST), key(0.25, [0, 0.02, -0.02], [-30, 0, 0]), key(1.7, [0, 0.02, -0.02], [-30, 0, 0]), key(2.0, *REST)])]
            + [track(f"Body/Gun{s}/Magazine", [key(0, magl["position"], magl.get("rotation", [0, 0, 0])), key(0.3, magl["position"], magl.get("rotation", [0, 0, 0])),
                                              key(0.5, [0, -0.45, 0.0], magl.get("rotation", [0, 0, 0])), key(1.1, [0, -0.45, 0.0], magl.get("rotation", [0, 0, 0])),
                                              key(1.45, magl["position"], magl.get("rotation", [0, 0, 0]))]) for s in "LR"]},
    })
    parts = [group("GunL", gl, left), group("GunR", gr, right)]
    n = dict(title="Twin Vipers", type="Assault", normal=[0, -0.1, 0.28], aim=[0, -0.05, 0.24], run=[0.0, -0.11, 0.24],
             retract=[0, -0.4, 0.2], aimFOV=55, weaponaimFOV=46, speed=1.2, fireSound="shot_machinepistol",
             readySound="draw_pistol", reloadSound="reload_smg", spreadNormal=0.09, spreadAim=0.05, force=150, damage=14, range=45,
             recoil=1.2, shellejectdelay=0.01, ammo=240, currentammo=40, runX=-10, runY=0)
    root = weapon_root("TwinSMG", parts, {"class": "WeaponController", "weapon": "twin"}, list(c.values()), c["ready"], n["normal"])
    root["children"][1:] = [audio("Audio"), audio("ShotL"), audio("ShotR")]
    models.append(root)
    n["muzzle_dir"], n["muzzle_dir2"] = "Body/GunL/", "Body/GunR/"
    records["twin"] = record("TwinSMG", n, {**c, "fire": [c["fire_l"], c["fire_r"]]}, sides=("L", "R"),
                             shells=("Body/GunL/ShellL", "Body/GunR/ShellR"))

    # 5 Scoped bolt-action rifle.
    sn = dict(body=skin(5)[0], handguard_mat=skin(5)[1], stock_mat=skin(5)[1], grip_mat=skin(5)[1], mag_mat=skin(5)[1],
              top=-0.048, receiver=(-0.06, 0.18), handguard=(0.18, 0.56), barrel_end=0.8, barrel_d=0.02,
              handguard_h=0.045, grip_z=-0.02, stock="thumbhole", mag="box", mag_z=0.08, sight="scope", scope_z=-0.04,
              scope_len=0.34, scope_r=0.019, bolt=True, bolt_z=0.08, flash=1.2)
    parts = rifle(sn)
    c = sniper_clips(add_clips, "sniper", parts, 0.3, 0.9, 2.4)
    n = dict(normal=[0.1, -0.08, 0.2], aim=[0, 0, 0.075], run=[0.08, -0.09, 0.16], aimFOV=15, weaponaimFOV=9, speed=1.1,
             fireSound="shot_sniper", readySound="bolt_cycle", reloadSound="reload_sniper", spreadNormal=0.04, spreadAim=0.0,
             force=900, damage=100, range=300, recoil=12, shellejectdelay=0.35, ammo=30, currentammo=5, runX=-10, runY=-25)
    models.append(scoped(weapon_root("SniperRifle", parts, shooter_entry("sniper", "SniperRifle", n, c), list(c.values()), c["ready"], n["normal"])))

    # 6 Battle rifle (data-driven): heavy rounds, slower, harder kick.
    br = dict(body=skin(6)[0], top=-0.04, receiver=(-0.02, 0.28), handguard=(0.28, 0.56), barrel_end=0.72, grip_z=0.03,
              stock="solid", stock_mat=skin(6)[0], grip_mat=skin(6)[1], handguard_mat=skin(6)[0], mag_mat=skin(6)[1], rail="gun_steel",
              mag="straight", mag_len=0.1, mag_z=0.15, sight="iron", brake=True)
    parts = rifle(br)
    find(parts, "Receiver")["behaviours"][0]["material"] = "gun_steel"
    mag = find(parts, "Magazine")
    bolt = find(parts, "Bolt")["position"]
    c = add_clips("battle", {
        "ready": draw_clip(0.5, extra=[rest_track("Body/Bolt", bolt)]),
        "hide": hide_clip(),
        "fire": {"length": 0.14, "tracks": [kick_track(0.14, 5.5, 0.028, roll=1.5),
                                            track("Body/Bolt", [key(0, bolt), key(0.03, [bolt[0], bolt[1], bolt[2] - 0.05]), key(0.1, bolt)])]},
        "reload": reload_clip(2.3, mag["position"], mag.get("rotation", [0, 0, 0]), drop=(0, -0.22, 0.03), hand=[-0.004, -0.058 - 0.03, 0.42],
                              extra=[track("Body/Bolt", [key(0, bolt), key(1.85, bolt), key(1.95, [bolt[0], bolt[1], bolt[2] - 0.07]),
                                                         key(2.05, bolt)])]),
    })
    n = dict(title="Battle Rifle", type="Assault", normal=[0.1, -0.075, 0.2], aim=[0, 0, 0.14], run=[0.08, -0.085, 0.16],
             retract=[0.12, -0.4, 0.0], aimFOV=42, weaponaimFOV=38, speed=0.9, fireSound="shot_battle", readySound="draw_rifle",
             reloadSound="reload_rifle", spreadNormal=0.05, spreadAim=0.008, force=600, damage=40, range=150, recoil=4,
             shellejectdelay=0.02, ammo=120, currentammo=20, runX=-10, runY=-25)
    models.append(weapon_root("BattleRifle", parts, {"class": "WeaponController", "weapon": "battle"}, list(c.values()), c["ready"], n["normal"]))
    records["battle"] = record("BattleRifle", n, c, shells=("Body/ShellPoint", "Body/ShellPoint"))

    # 7 Compact SMG (data-driven): the fastest and the widest.
    cs = dict(body=skin(7)[0], handguard_mat=skin(7)[1], grip_mat=skin(7)[1], mag_mat=skin(7)[1],
              top=-0.036, receiver=(0.0, 0.2), handguard=(0.2, 0.27), barrel_end=0.3, grip_z=0.09, stock="none",
              mag="straight", mag_len=0.17, mag_z=0.09, sight="iron", handguard_h=0.04, flash=0.8,
              left_hand=[0, -0.1, 0.21])
    parts = rifle(cs)
    mag = find(parts, "Magazine")
    grip_mag = mag["position"]
    bolt = find(parts, "Bolt")["position"]
    c = add_clips("compact", {
        "ready": draw_clip(0.35, extra=[rest_track("Body/Bolt", bolt)]),
        "hide": hide_clip(0.2),
        "fire": {"length": 0.065, "tracks": [kick_track(0.065, 2.5, 0.012, roll=1.0),
                                             track("Body/Bolt", [key(0, bolt), key(0.015, [bolt[0], bolt[1], bolt[2] - 0.025]), key(0.05, bolt)])]},
        "reload": reload_clip(1.6, grip_mag, mag.get("rotation", [0, 0, 0]), drop=(0, -0.25, 0.0), hand=[-0.004, -0.1, 0.21]),
    })
    n = dict(title="Compact SMG", type="Assault", normal=[0.09, -0.07, 0.26], aim=[0, 0, 0.17], run=[0.07, -0.08, 0.22],
             retract=[0.1, -0.4, 0.1], aimFOV=55, weaponaimFOV=45, speed=1.3, fireSound="shot_compact", readySound="draw_pistol",
             reloadSound="reload_smg", spreadNormal=0.1, spreadAim=0.045, force=150, damage=12, range=40, recoil=1.5,
             shellejectdelay=0.01, ammo=192, currentammo=32, runX=-10, runY=-25)
    models.append(weapon_root("CompactSMG", parts, {"class": "WeaponController", "weapon": "compact"}, list(c.values()), c["ready"], n["normal"]))
    records["compact"] = record("CompactSMG", n, c, shells=("Body/ShellPoint", "Body/ShellPoint"))

    # 8 Empty hands: nothing to fire.
    parts = empty_hands()
    c = add_clips("hands", {"ready": draw_clip(0.35, low=(0, -0.2, -0.05), turn=(30, 0, 0)),
                            "hide": hide_clip(0.2, low=(0, -0.2, -0.05), turn=(30, 0, 0))})
    models.append(obj("Hands", [0, 0, 0], active=False, behaviours=[{"class": "ClipPlayer", "clips": list(c.values()), "defaultClip": c["ready"],
                                                                      "playAutomatically": True}],
                      children=[group("Body", [0, 0, 0], parts)]))

    # 9 Heavy scoped bolt-action rifle: the hardest hit, the longest reach, the biggest kick.
    hs = dict(body=skin(9)[0], top=-0.056, receiver=(-0.06, 0.22), handguard=(0.22, 0.62), barrel_end=0.95, barrel_d=0.026,
              receiver_h=0.07, handguard_h=0.055, grip_z=-0.02, stock="solid", stock_mat=skin(9)[1], handguard_mat=skin(9)[1],
              grip_mat=skin(9)[1], mag_mat=skin(9)[1], mag="box", mag_z=0.1,
              sight="scope", scope_z=-0.04, scope_len=0.4, scope_r=0.022, bolt=True, bolt_z=0.1, brake=True, bipod=True, flash=1.6)
    parts = rifle(hs)
    c = sniper_clips(add_clips, "heavy", parts, 0.38, 1.1, 2.6)
    n = dict(normal=[0.1, -0.085, 0.2], aim=[0, 0, 0.075], run=[0.08, -0.095, 0.16], aimFOV=11, weaponaimFOV=9, speed=0.9,
             fireSound="shot_sniper_heavy", readySound="bolt_cycle", reloadSound="reload_sniper", spreadNormal=0.06, spreadAim=0.0,
             force=1500, damage=180, range=400, recoil=18, shellejectdelay=0.4, ammo=20, currentammo=4, runX=-10, runY=-25)
    models.append(scoped(weapon_root("HeavySniper", parts, shooter_entry("sniper", "HeavySniper", n, c), list(c.values()), c["ready"], n["normal"])))

    # 10 Revolver (data-driven): six heavy rounds, a big climb.
    parts = revolver(skin(10))
    drum = find(parts, "Magazine")["position"]
    hammer = find(parts, "Hammer")["position"]
    c = add_clips("revolver", {
        "ready": draw_clip(0.4, extra=[rest_track("Body/Magazine", drum), rest_track("Body/Hammer", hammer)]),
        "hide": hide_clip(0.2),
        "fire": {"length": 0.42, "tracks": [
            track("Body", [key(0, *REST), key(0.05, [0, 0.02, -0.04], [-18, 0, 2]), key(0.25, [0, 0.003, -0.005], [-3, 0, 0]), key(0.42, *REST)]),
            track("Body/Hammer", [key(0, hammer, [0, 0, 0]), key(0.02, hammer, [30, 0, 0]), key(0.3, hammer, [30, 0, 0]),
                                  key(0.4, hammer, [0, 0, 0])])]},
        "reload": {"length": 2.4, "tracks": [
            track("Body", [key(0, *REST), key(0.25, [0, 0.0, 0], [-35, 0, 25]), key(2.1, [0, 0.0, 0], [-35, 0, 25]), key(2.4, *REST)]),
            track("Body/Magazine", [key(0.3, drum), key(0.5, [-0.05, drum[1] - 0.01, drum[2]]), key(1.9, [-0.05, drum[1] - 0.01, drum[2]]),
                                    key(2.05, drum)])]},
    })
    n = dict(title="Revolver", type="Pistol", normal=[0.085, -0.07, 0.34], aim=[0, 0, 0.3], run=[0.065, -0.08, 0.3], retract=[0.1, -0.35, 0.2],
             aimFOV=52, weaponaimFOV=42, speed=1.0, fireSound="shot_revolver", readySound="draw_revolver", reloadSound="reload_revolver",
             spreadNormal=0.05, spreadAim=0.01, force=700, damage=60, range=70, recoil=7, shellejectdelay=1.0, ammo=36, currentammo=6,
             runX=-10, runY=-20)
    models.append(weapon_root("Revolver", parts, {"class": "WeaponController", "weapon": "revolver"}, list(c.values()), c["ready"], n["normal"]))
    records["revolver"] = record("Revolver", n, c, shells=("Body/ShellPoint", "Body/ShellPoint"))

    # 11 Rocket launcher (data-driven): one round, a huge hit, short reach.
    parts = launcher(skin(11))
    rocket = find(parts, "Rocket")["position"]
    gone = [rocket[0], rocket[1], 8.0]  # past the weapon camera's far plane: the rocket has left
    below = [rocket[0], rocket[1] - 0.5, rocket[2] + 0.1]
    c = add_clips("rpg", {
        "ready": draw_clip(0.6, low=(0.05, -0.3, -0.1), turn=(30, 15, -10)),
        "hide": hide_clip(0.25, low=(0.05, -0.3, -0.1), turn=(30, 15, -10)),
        "fire": {"length": 1.2, "tracks": [
            track("Body", [key(0, *REST), key(0.08, [0, 0.015, -0.07], [-8, 0, 1]), key(0.5, [0, 0.004, -0.015], [-2, 0, 0]), key(1.2, *REST)]),
            track("Body/Rocket", [key(0, rocket), key(0.04, [rocket[0], rocket[1], rocket[2] + 0.5]), key(0.06, gone)])]},
        "reload": {"length": 2.5, "tracks": [
            track("Body", [key(0, *REST), key(0.3, [0, -0.05, 0.0], [12, -10, 10]), key(2.2, [0, -0.05, 0.0], [12, -10, 10]), key(2.5, *REST)]),
            track("Body/Rocket", [key(0, below), key(0.6, below), key(1.3, [rocket[0], rocket[1], rocket[2] + 0.12]), key(1.8, rocket)]),
            track("Body/LeftHand", [key(0, *REST), key(0.4, [0.0, -0.2, 0.2]), key(0.6, [0.0, -0.2, 0.2]), key(1.3, [-0.02, -0.04, 0.3]),
                                    key(1.8, [0, -0.02, 0.22]), key(2.2, *REST)])]},
    })
    n = dict(title="Rocket Launcher", type="Rpg", normal=[0.08, -0.06, 0.16], aim=[0, 0, 0.12], run=[0.06, -0.07, 0.12],
             retract=[0.08, -0.4, 0.0], aimFOV=50, weaponaimFOV=42, speed=0.8, fireSound="shot_rpg", readySound="draw_rifle",
             reloadSound="reload_rpg", spreadNormal=0.02, spreadAim=0.005, force=2500, damage=300, range=40, recoil=12,
             shellejectdelay=0.3, ammo=6, currentammo=1, runX=-10, runY=-25, shell="shell_none")
    models.append(weapon_root("RocketLauncher", parts, {"class": "WeaponController", "weapon": "rocket"}, list(c.values()), c["ready"], n["normal"]))
    records["rocket"] = record("RocketLauncher", n, c, shells=("Body/ShellPoint", "Body/ShellPoint"), firer="RocketFirer")
    del records["rocket"]["shell"]

    # The melee knife and the grenade hand, shown by the data-driven weapons for a strike and a throw.
    clips["knife_slash"] = {"length": 0.5, "tracks": [track("Body", [
        key(0, [0.22, -0.2, 0.12], [10, -20, 60]), key(0.12, [0.2, 0.02, 0.2], [-30, -35, 70]),
        key(0.26, [-0.12, -0.08, 0.32], [20, 35, -20]), key(0.36, [-0.2, -0.16, 0.26], [35, 45, -40]),
        key(0.5, [-0.22, -0.35, 0.12], [50, 45, -40])])]}
    models.append(obj("Knife", [0, 0, 0], active=False, behaviours=[
        {"class": "ClipPlayer", "clips": ["knife_slash"], "defaultClip": "knife_slash", "playAutomatically": True},
        {"class": "MeleeStrike", "firer": "Player/MainCamera/RayFirer", "swish": path("Knife", "Audio")}],
        children=[group("Body", [0.22, -0.2, 0.12], knife(), rotation=[10, -20, 60]),
                  obj("Audio", behaviours=[{"class": "AudioSource", "clip": "knife_swish"}])]))
    away = [0.1, 0.5, 9.0]  # past the far plane: the grenade has flown
    clips["grenade_throw"] = {"length": 0.7, "tracks": [
        track("Body", [key(0, [0.18, -0.35, 0.2], [30, 0, 0]), key(0.2, [0.2, -0.1, 0.2], [-10, 0, 10]),
                       key(0.38, [0.24, 0.02, 0.05], [-40, 10, 20]), key(0.5, [0.05, 0.0, 0.35], [30, -10, 0]),
                       key(0.7, [0.05, -0.4, 0.3], [60, -10, 0])]),
        track("Body/Grenade", [key(0, [0, 0, 0]), key(0.48, [0, 0, 0]), key(0.5, [0, 0.2, 1.0]), key(0.52, away)])]}
    models.append(obj("GrenadeHand", [0, 0, 0], active=False, behaviours=[
        {"class": "ClipPlayer", "clips": ["grenade_throw"], "defaultClip": "grenade_throw", "playAutomatically": True},
        {"class": "GrenadeThrow", "grenade": "grenade", "throwPoint": path("GrenadeHand", "ThrowPoint"), "aim": CAMERA,
         "throwSpeed": 14, "upwardSpeed": 4, "release": 0.55}],
        children=[group("Body", [0.18, -0.35, 0.2], grenade_hand(), rotation=[30, 0, 0]),
                  obj("Audio", behaviours=[{"class": "AudioSource", "clip": "grenade_throw", "playOnAwake": True}]),
                  obj("ThrowPoint", [0.15, -0.1, 0.75])]))
    return models, clips, records


def sniper_clips(add_clips, prefix, parts, fire_len, bolt_len, reload_len):
    bolt = find(parts, "Bolt")["position"]
    mag = find(parts, "Magazine")
    up = [0, 0, 70]  # the handle lifts as the bolt turns about its own axis
    back = [bolt[0], bolt[1], bolt[2] - 0.08]
    B = bolt_len
    return add_clips(prefix, {
        "ready": draw_clip(0.55, extra=[rest_track("Body/Bolt", bolt)]),
        "hide": hide_clip(0.25),
        "fire": {"length": fire_len, "tracks": [
            track("Body", [key(0, *REST), key(fire_len * 0.15, [0, 0.01, -0.05], [-9, 0, 2]), key(fire_len * 0.6, [0, 0.002, -0.01], [-2, 0, 0]),
                           key(fire_len, *REST)])]},
        "bolt": {"length": B, "tracks": [
            track("Body", [key(0, *REST), key(B * 0.15, [0, -0.01, 0], [3, -4, -12]), key(B * 0.85, [0, -0.01, 0], [3, -4, -12]), key(B, *REST)]),
            track("Body/Bolt", [key(0, bolt, [0, 0, 0]), key(B * 0.2, bolt, up), key(B * 0.4, back, up), key(B * 0.6, bolt, up),
                                key(B * 0.8, bolt, [0, 0, 0])])]},
        "reload": reload_clip(reload_len, mag["position"], mag.get("rotation", [0, 0, 0]), drop=(0, -0.2, 0.0), tilt=(6, -6, 20)),
    })


# ---------------------------------------------------------------------------------------------
# The shop's preview stage: the same guns without hands, each centred and scaled to one frame.

STAGE = 20  # a layer only the stage camera draws, so nothing else of the menu shows in the picture
STAGE_AT = [500, 0, 500]  # far from anything else the menu scene could hold
FRAME_RADIUS = 0.56  # every model turns inside a cylinder of this radius and half-height
CAMERA_DISTANCE = 2.6  # at a 30 degree view the frame stays in the picture at its nearest turn
PICTURE_SIZE = [760, 560]  # the pixels of the shop's preview image at the reference resolution, so it draws 1:1 there
STICK_TURN_RATE = 120  # degrees per second at the pad stick's full tilt
STRIPPED = ("RightHand", "LeftHand", "Muzzle", "Smoke", "Shell")  # hands and effects, not the gun


def without_hands(parts):
    kept = []
    for p in parts:
        if p["name"].startswith(STRIPPED):
            continue
        p = dict(p)
        if "children" in p:
            p["children"] = without_hands(p["children"])
        if p.get("behaviours") or p.get("children"):
            kept.append(p)
    return kept


def on_layer(o, layer):
    o["layer"] = layer
    for c in o.get("children", []):
        on_layer(c, layer)
    return o


def euler_matrix(degrees):
    """The rotation matrix of Euler angles applied z, then x, then y, as the engine does."""
    x, y, z = (math.radians(v) for v in degrees)
    rx = [[1, 0, 0], [0, math.cos(x), -math.sin(x)], [0, math.sin(x), math.cos(x)]]
    ry = [[math.cos(y), 0, math.sin(y)], [0, 1, 0], [-math.sin(y), 0, math.cos(y)]]
    rz = [[math.cos(z), -math.sin(z), 0], [math.sin(z), math.cos(z), 0], [0, 0, 1]]
    return matmul(ry, matmul(rx, rz))


def matmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


# The corners of each built-in mesh before scaling: unit boxes and spheres; round shapes 2 tall.
MESH_HALF = {"box": [0.5, 0.5, 0.5], "sphere": [0.5, 0.5, 0.5], "cylinder": [0.5, 1, 0.5], "cone": [0.5, 1, 0.5],
             "capsule": [0.5, 1, 0.5]}


def bounds(parts, place=lambda v: v, out=None):
    """The smallest box along the model's axes that holds every mesh corner of `parts`."""
    out = out if out is not None else [[math.inf] * 3, [-math.inf] * 3]
    for p in parts:
        r = euler_matrix(p.get("rotation", [0, 0, 0]))
        s = p.get("scale", [1, 1, 1])
        at = p.get("position", [0, 0, 0])

        def local(v, r=r, s=s, at=at):
            scaled = [v[i] * s[i] for i in range(3)]
            return place([sum(r[i][k] * scaled[k] for k in range(3)) + at[i] for i in range(3)])

        for b in p.get("behaviours", []):
            half = MESH_HALF[b["mesh"]]
            for corner in range(8):
                v = local([half[i] * (1 if corner >> i & 1 else -1) for i in range(3)])
                out[0] = [min(out[0][i], v[i]) for i in range(3)]
                out[1] = [max(out[1][i], v[i]) for i in range(3)]
        if "children" in p:
            bounds(p["children"], local, out)
    return out


def preview(name, parts):
    """A model turning on its own origin, scaled to the frame, with the collider a press lands on."""
    low, high = bounds(parts)
    centre = [(low[i] + high[i]) / 2 for i in range(3)]
    size = [high[i] - low[i] for i in range(3)]
    reach = max(math.hypot(size[0], size[2]) / 2, size[1] / 2)
    scale = FRAME_RADIUS / reach
    model = obj(name, [0, 0, 0], [0, 90, 0], [scale] * 3, active=False, behaviours=[
        {"class": "BoxCollider", "size": [round(v, 4) for v in size]},
        {"class": "WeaponPointHandler", "ObjectRotation": [0, 30, 0], "stickTurnRate": STICK_TURN_RATE}],
        children=[group("Body", [-v for v in centre], parts)])
    return on_layer(model, STAGE)


def preview_hands():
    """Two gloved fists, so the empty-hands slot shows something."""
    hands = empty_hands()
    for hand in hands:
        hand["children"] = [c for c in hand["children"] if c["name"] not in ("Forearm", "Sleeve")]
    return hands


def stage(models):
    previews = []
    for index, model in enumerate(models[:12]):
        body = model["children"][0]["children"]
        parts = preview_hands() if model["name"] == "Hands" else without_hands(json.loads(json.dumps(body)))
        previews.append(preview(model["name"], parts))
    camera = obj("Camera", [0, 0, -CAMERA_DISTANCE], behaviours=[
        {"class": "Camera", "fieldOfView": 30, "nearClip": 0.1, "farClip": 10, "clearColor": [0.15, 0.17, 0.21, 1], "pictureSize": PICTURE_SIZE,
         "cullingMask": 1 << STAGE}], layer=STAGE)
    # A warm key light from the upper left and a cool ambient keep steel from reading flat.
    light = obj("Light", rotation=[35, -40, 0], behaviours=[
        {"class": "DirectionalLight", "color": [1, 0.96, 0.9], "intensity": 1.3, "ambientColor": [0.3, 0.33, 0.4]}], layer=STAGE)
    floor = mesh("Floor", "cylinder", "gun_rubber", [0, -FRAME_RADIUS - 0.05, 0], [1.6, 0.01, 1.6], layer=STAGE)
    return obj("ShopStage", STAGE_AT, layer=STAGE, children=[camera, light, floor, obj("Models", layer=STAGE, children=previews)])


def splice_stage(scene_file, root):
    """Puts the stage last among the menu scene's objects, replacing an earlier run's."""
    text = scene_file.read_text()
    block = compact(root, 2)
    marker = '  {"name": "ShopStage"'
    if marker in text:
        start = text.index(marker)
        text = text[:start] + block + text[matching(text, start + 2):]
    else:
        end = text.rindex("\n]}")
        text = text[:end] + ",\n" + block + text[end:]
    scene_file.write_text(text)


# ---------------------------------------------------------------------------------------------
# Writing, in the compact style of the content files.


def compact(o, indent):
    """One object per line with its behaviours one per line, as the scenes are written by hand."""
    pad = " " * indent
    head = {k: v for k, v in o.items() if k not in ("behaviours", "children")}
    text = pad + json.dumps(head)[:-1]
    if "behaviours" in o:
        text += ', "behaviours": [\n' + ",\n".join(pad + "    " + json.dumps(b) for b in o["behaviours"]) + "\n" + pad + "  ]"
    if "children" in o:
        text += ', "children": [\n' + ",\n".join(compact(c, indent + 4) for c in o["children"]) + "\n" + pad + "  ]"
    return text + "}"


def firer(name, line):
    # The hit-scan firer sits at the eye; its behaviour names the layers it hits and its effects.
    return {"name": name, "behaviours": [{"class": "raycastfire", "mask": [0, 9, 10, 14], "lineprefab": line,
                                          "impactblood": "impact_blood", "impactmelee": "impact_melee"}]}


def splice_scene(scene_file, models):
    text = scene_file.read_text()
    start = text.index('{"name": "WeaponHolder"')
    line_start = text.rindex("\n", 0, start) + 1
    indent = start - line_start
    end = matching(text, start)
    # Earlier runs put the firers right after the holder: take them in too.
    while True:
        rest = text[end:]
        stripped = rest.lstrip(", \n")
        if stripped.startswith('{"name": "RayFirer"') or stripped.startswith('{"name": "RocketFirer"'):
            end = matching(text, end + rest.index("{"))
        else:
            break
    # The arms sway and bob with the body's rig.
    holder = {"name": "WeaponHolder", "layer": FIRST_PERSON, "behaviours": [{"class": "Animator", "controller": "first_person_rig"}],
              "children": models}
    block = ",\n".join([compact(holder, indent)[indent:], compact(firer("RayFirer", "tracer"), indent),
                        compact(firer("RocketFirer", "rocket"), indent)])
    scene_file.write_text(text[:start] + block + text[end:])


def matching(text, start):
    """The index just past the JSON value that opens at `start`."""
    depth, i, in_string = 0, start, False
    while True:
        ch = text[i]
        if in_string:
            if ch == "\\":
                i += 1
            elif ch == '"':
                in_string = False
        elif ch == '"':
            in_string = True
        elif ch in "[{":
            depth += 1
        elif ch in "]}":
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1


def clip_text(name, clip):
    head = {k: v for k, v in clip.items() if k != "tracks"}
    lines = [f'    {json.dumps(name)}: {json.dumps(head)[:-1]}, "tracks": [']
    tracks = []
    for t in clip["tracks"]:
        keys = ",\n".join("        " + json.dumps(k) for k in t["keys"])
        tracks.append(f'      {{"child": {json.dumps(t["child"])}, "keys": [\n{keys}\n      ]}}')
    return "\n".join(lines) + "\n" + ",\n".join(tracks) + "\n    ]}"


def splice_clips(clips_file, clips):
    text = clips_file.read_text()
    start = text.index('"clips": {') + len('"clips": {')
    first_rig = text.index('    "rig_')
    block = "\n" + ",\n".join(clip_text(n, c) for n, c in clips.items()) + ",\n"
    clips_file.write_text(text[:start] + block + text[first_rig:])


def write_records(records_file, records):
    records_file.parent.mkdir(parents=True, exist_ok=True)
    body = ",\n".join(f"    {json.dumps(n)}: {{\n" + ",\n".join(f"      {json.dumps(k)}: {json.dumps(v)}" for k, v in r.items()) + "\n    }"
                      for n, r in records.items())
    records_file.write_text('{\n  "weapons": {\n' + body + "\n  }\n}\n")


def main():
    content = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "content"
    models, clips, records = build()
    splice_scene(content / "scenes" / "gameplay.json", models)
    splice_clips(content / "anim" / "clips.json", clips)
    write_records(content / "weapons" / "weapons.json", records)
    splice_stage(content / "scenes" / "menu.json", stage(models))


if __name__ == "__main__":
    main()
