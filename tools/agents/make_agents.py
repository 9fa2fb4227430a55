#!/usr/bin/env python3
"""Builds the agents as content: soldiers of both sides and the zombie, their bullets, grenades
and blasts, the humanoid rig's clips and state machines, their materials and sounds.

Usage: tools/agents/make_agents.py [CONTENT_DIR]   (default: the content folder of this repository)

Every agent is one rig of the engine's built-in meshes, about 1.8 m tall, standing on its root's
origin and facing +z. The root holds the agent's behaviours; its child "Body" holds the animator,
and below it the eleven limbs, each on a joint at its own origin with unit scale (its collider,
kinematic body, hit box and ragdoll joint), wearing meshes as children. A limb's rest rotation is
zero, so a clip's rotations are the pose itself.

The arms of a soldier are posed by reaching: each clip places the rifle in the torso's frame and
the hands are solved onto its grip and handguard (or onto any other point a clip names), so the
hands stay on the gun through every pose.

What it writes, and only that:
- templates/soldier_enemy.json, soldier_ally.json, tdm_enemy.json, tdm_ally.json, zombie.json,
  marksman_enemy.json, agent_bullet.json, agent_grenade.json, agent_blast.json;
- anim/clips.json: the "soldier_" and "zombie_" clips, after every other clip;
- anim/controllers.json: the "soldier" and "zombie" state machines;
- render/materials.json: the "agent_" materials and textures;
- audio/clips.json: the "agent_" sounds.
"""

import json
import math
import pathlib
import sys

# Clips are written as the arsenal's generator writes its own, by the same function.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "arsenal"))
from make_arsenal import clip_text  # noqa: E402

ENEMY_LAYER, ALLY_LAYER, HITBOX_LAYER, NO_RAYS_LAYER = 9, 10, 14, 2

# ---------------------------------------------------------------------------------------------
# Rotations: 3x3 matrices as lists of rows; Euler angles as the engine reads them (degrees; roll
# about z, then pitch about x, then yaw about y).


def rot_x(a):
    c, s = math.cos(a), math.sin(a)
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def rot_y(a):
    c, s = math.cos(a), math.sin(a)
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def rot_z(a):
    c, s = math.cos(a), math.sin(a)
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def transpose(m):
    return [[m[j][i] for j in range(3)] for i in range(3)]


def from_euler(e):
    x, y, z = (math.radians(v) for v in e)
    return mul(rot_y(y), mul(rot_x(x), rot_z(z)))


def to_euler(m):
    f = [m[0][2], m[1][2], m[2][2]]
    pitch = math.asin(max(-1.0, min(1.0, -f[1])))
    yaw = math.atan2(f[0], f[2])
    rest = mul(transpose(rot_x(pitch)), mul(transpose(rot_y(yaw)), m))
    roll = math.atan2(rest[1][0], rest[0][0])
    return [math.degrees(pitch), math.degrees(yaw), math.degrees(roll)]


def add(a, b):
    return [a[i] + b[i] for i in range(3)]


def sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def scaled(a, s):
    return [v * s for v in a]


def dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def norm(a):
    n = math.sqrt(dot(a, a))
    return scaled(a, 1.0 / n)


def swing(direction):
    """The rotation without twist that turns a limb's hanging axis (-y) onto `direction`."""
    a, b = [0.0, -1.0, 0.0], norm(direction)
    if dot(a, b) < -0.9999:  # straight up: lean it a hair forward so the turn has an axis
        b = norm(add(b, [0.0, 0.0, 0.02]))
    axis = cross(a, b)
    s = math.sqrt(dot(axis, axis))
    if s < 1e-9:
        return [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
    k = scaled(axis, 1.0 / s)
    angle = math.atan2(s, dot(a, b))
    c, n = math.cos(angle), math.sin(angle)
    kx, ky, kz = k
    return [[c + kx * kx * (1 - c), kx * ky * (1 - c) - kz * n, kx * kz * (1 - c) + ky * n],
            [ky * kx * (1 - c) + kz * n, c + ky * ky * (1 - c), ky * kz * (1 - c) - kx * n],
            [kz * kx * (1 - c) - ky * n, kz * ky * (1 - c) + kx * n, c + kz * kz * (1 - c)]]


def reach(shoulder, target, upper, lower, pole):
    """Two limbs from `shoulder` to `target` with the elbow bent towards `pole`: their directions."""
    to = sub(target, shoulder)
    distance = min(math.sqrt(dot(to, to)), (upper + lower) * 0.999)
    n = norm(to)
    cos_a = (upper * upper + distance * distance - lower * lower) / (2 * upper * distance)
    cos_a = max(-1.0, min(1.0, cos_a))
    side = norm(sub(pole, scaled(n, dot(pole, n))))
    elbow = add(shoulder, scaled(add(scaled(n, cos_a), scaled(side, math.sqrt(1 - cos_a * cos_a))), upper))
    hand = add(shoulder, scaled(n, distance))
    return sub(elbow, shoulder), sub(hand, elbow)


# ---------------------------------------------------------------------------------------------
# The rig: where each limb's joint sits in its parent limb, and its size.

HIPS_HEIGHT = 0.92
SPINE_AT = [0, 0.1, 0]
HEAD_AT = [0, 0.53, 0]
SHOULDER = 0.24
SHOULDER_Y = 0.47
UPPER_ARM, LOWER_ARM = 0.28, 0.26
HAND_REACH = LOWER_ARM + 0.06  # to the middle of the palm
HIP_X, HIP_Y = 0.1, -0.04
UPPER_LEG, LOWER_LEG = 0.43, 0.41

# Paths of the limbs below the Body, as the clips name them.
HIPS = "Hips"
SPINE = "Hips/Spine"
HEAD = "Hips/Spine/mixamorig:Head"
ARM = {s: f"Hips/Spine/UpperArm.{s}" for s in "LR"}
FOREARM = {s: f"Hips/Spine/UpperArm.{s}/LowerArm.{s}" for s in "LR"}
THIGH = {s: f"Hips/UpperLeg.{s}" for s in "LR"}
SHIN = {s: f"Hips/UpperLeg.{s}/LowerLeg.{s}" for s in "LR"}
GUN = "Hips/Spine/Gun"
LIMB_PATHS = [HIPS, SPINE, HEAD, ARM["L"], FOREARM["L"], ARM["R"], FOREARM["R"], THIGH["L"], SHIN["L"], THIGH["R"], SHIN["R"]]


def side_x(s):
    return -1.0 if s == "L" else 1.0


def shoulder_at(s):
    return [side_x(s) * SHOULDER, SHOULDER_Y, 0.0]


# ---------------------------------------------------------------------------------------------
# Objects


def obj(name, position=None, rotation=None, scale=None, behaviours=None, children=None, tag=None, layer=None, active=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if position is not None and any(abs(v) > 1e-9 for v in position):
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


def mesh(name, shape, material, position, scale, rotation=None):
    return obj(name, position, rotation, scale, [{"class": "MeshRenderer", "mesh": shape, "material": material}])


def box(name, material, position, size, rotation=None):
    return mesh(name, "box", material, position, size, rotation)


def ball(name, material, position, size, rotation=None):
    return mesh(name, "sphere", material, position, size if isinstance(size, list) else [size] * 3, rotation)


def rod(name, material, top, length, diameter, shape="capsule", depth=None):
    """A capsule (or cylinder) hanging down `length` from `top`."""
    return mesh(name, shape, material, [top[0], top[1] - length / 2, top[2]], [diameter, length / 2, depth or diameter])


def tube(name, material, position, diameter, length, rotation=(90, 0, 0), shape="cylinder"):
    """A cylinder of `diameter` and `length` along z (or turned as `rotation` says)."""
    return mesh(name, shape, material, position, [diameter, length / 2, diameter], list(rotation))


# ---------------------------------------------------------------------------------------------
# Looks


class Look:
    def __init__(self, uniform, trousers, skin, boots, gear=None, helmet=None, torn=False, marker=None):
        self.uniform, self.trousers, self.skin, self.boots = uniform, trousers, skin, boots
        self.gear, self.helmet, self.torn = gear, helmet, torn
        # The material of the sign over his head, for a man the player must not shoot.
        self.marker = marker


ENEMY = Look("agent_enemy_uniform", "agent_enemy_trousers", "agent_skin_light", "agent_boots", "agent_enemy_gear", "agent_enemy_helmet")
ALLY = Look("agent_ally_uniform", "agent_ally_trousers", "agent_skin_dark", "agent_boots", "agent_ally_gear", "agent_ally_helmet",
            marker="agent_ally_marker")
ZOMBIE = Look("agent_zombie_shirt", "agent_zombie_trousers", "agent_zombie_skin", "agent_zombie_feet", torn=True)


def hips_meshes(look):
    parts = [box("Pelvis", look.trousers, [0, -0.02, 0], [0.32, 0.2, 0.2])]
    if look.gear:
        parts.append(box("Belt", look.gear, [0, 0.07, 0], [0.34, 0.05, 0.22]))
        parts.append(box("Pouch", look.gear, [-0.12, 0.03, 0.1], [0.07, 0.08, 0.05]))
    return parts


def spine_meshes(look):
    parts = [box("Chest", look.uniform, [0, 0.3, 0], [0.36, 0.34, 0.22]),
             box("Belly", look.uniform, [0, 0.08, 0], [0.32, 0.16, 0.2])]
    if look.gear:
        parts += [box("Vest", look.gear, [0, 0.27, 0.01], [0.38, 0.3, 0.24]),
                  box("MagPouchL", look.gear, [-0.08, 0.22, 0.135], [0.07, 0.1, 0.04]),
                  box("MagPouchR", look.gear, [0.08, 0.22, 0.135], [0.07, 0.1, 0.04]),
                  box("Pack", look.gear, [0, 0.3, -0.15], [0.26, 0.28, 0.1])]
    if look.torn:
        # Rips in the shirt show the skin beneath.
        parts += [box("RipA", look.skin, [0.07, 0.2, 0.105], [0.1, 0.05, 0.02], [0, 0, 20]),
                  box("RipB", look.skin, [-0.1, 0.34, 0.105], [0.08, 0.04, 0.02], [0, 0, -30]),
                  box("Wound", "agent_zombie_wound", [0.02, 0.12, 0.102], [0.06, 0.06, 0.02]),
                  box("Tatter", look.uniform, [0.1, -0.02, 0.06], [0.08, 0.1, 0.02], [0, 0, 15])]
    return parts


def head_meshes(look):
    parts = [rod("Neck", look.skin, [0, 0.06, 0], 0.08, 0.11, "cylinder"),
             ball("Skull", look.skin, [0, 0.13, 0.005], [0.2, 0.24, 0.22]),
             box("Nose", look.skin, [0, 0.12, 0.11], [0.03, 0.05, 0.03]),
             box("EyeL", "agent_eye" if not look.torn else "agent_zombie_eye", [-0.045, 0.15, 0.1], [0.035, 0.02, 0.02]),
             box("EyeR", "agent_eye" if not look.torn else "agent_zombie_eye", [0.045, 0.15, 0.1], [0.035, 0.02, 0.02])]
    if look.helmet:
        parts += [ball("Helmet", look.helmet, [0, 0.2, -0.005], [0.25, 0.19, 0.27]),
                  box("Brim", look.helmet, [0, 0.2, 0.005], [0.26, 0.025, 0.28]),
                  box("Strap", look.gear, [0, 0.08, 0.06], [0.205, 0.015, 0.02], [-30, 0, 0])]
    else:
        parts += [box("Jaw", "agent_zombie_wound", [0, 0.05, 0.085], [0.1, 0.025, 0.03]),
                  ball("Hair", "agent_zombie_hair", [0.02, 0.22, -0.02], [0.18, 0.08, 0.18], [0, 0, 10])]
    return parts


def upper_arm_meshes(look, s):
    parts = [rod("Sleeve", look.uniform, [0, 0.02, 0], UPPER_ARM + 0.04, 0.11)]
    if look.gear:
        parts.append(box("Patch", look.gear, [side_x(s) * 0.05, -0.08, 0], [0.02, 0.06, 0.06]))
    return parts


def lower_arm_meshes(look, s):
    if look.torn:
        parts = [rod("Forearm", look.skin, [0, 0.01, 0], LOWER_ARM, 0.085),
                 rod("Rag", look.uniform, [0, 0.02, 0], 0.08, 0.1, "cylinder")]
    else:
        parts = [rod("Forearm", look.uniform, [0, 0.01, 0], LOWER_ARM, 0.095)]
    hand = "agent_glove" if look.gear else look.skin
    parts.append(ball("Hand", hand, [0, -HAND_REACH + 0.01, 0.01], [0.08, 0.11, 0.07]))
    if look.torn:
        parts.append(box("Claws", "agent_zombie_nail", [0, -HAND_REACH - 0.045, 0.015], [0.07, 0.03, 0.05]))
    return parts


def upper_leg_meshes(look):
    return [rod("Thigh", look.trousers, [0, 0.03, 0], UPPER_LEG + 0.03, 0.15)]


def lower_leg_meshes(look):
    parts = [rod("Shin", look.trousers, [0, 0.02, 0], LOWER_LEG - 0.04, 0.12)]
    if look.torn:
        parts += [box("Foot", look.boots, [0, -LOWER_LEG + 0.02, 0.04], [0.09, 0.06, 0.22]),
                  box("Hem", look.trousers, [0.02, -LOWER_LEG + 0.12, 0.0], [0.13, 0.05, 0.13], [0, 0, 12])]
    else:
        parts += [box("Boot", look.boots, [0, -LOWER_LEG + 0.06, 0.0], [0.12, 0.14, 0.14]),
                  box("Foot", look.boots, [0, -LOWER_LEG + 0.02, 0.05], [0.11, 0.07, 0.25])]
    return parts


# ---------------------------------------------------------------------------------------------
# Limbs: collider, kinematic body, hit box, joint to the parent limb.


class Limb:
    def __init__(self, path, position, collider, mass, meshes, multiplier=1.0, head=False, joint=None, extra=()):
        self.path, self.position, self.collider, self.mass = path, position, collider, mass
        self.meshes, self.multiplier, self.head, self.joint, self.extra = meshes, multiplier, head, joint, list(extra)

    @property
    def name(self):
        return self.path.rsplit("/", 1)[-1]


def capsule(radius, length, center_y):
    return {"class": "CapsuleCollider", "radius": radius, "height": length, "center": [0, center_y, 0]}


def limbs(look, root, hand_props=None):
    hand_props = hand_props or {}
    down, up = [0, -1, 0], [0, 1, 0]
    rig = [
        Limb(HIPS, [0, HIPS_HEIGHT, 0], {"class": "BoxCollider", "size": [0.32, 0.2, 0.2]}, 14, hips_meshes(look)),
        Limb(SPINE, SPINE_AT, {"class": "BoxCollider", "size": [0.34, 0.44, 0.22], "center": [0, 0.25, 0]}, 24,
             spine_meshes(look), joint=(up, 30, 20)),
        Limb(HEAD, HEAD_AT, {"class": "SphereCollider", "radius": 0.115, "center": [0, 0.13, 0]}, 5, head_meshes(look),
             head=True, joint=(up, 40, 45)),
    ]
    for s in "LR":
        rig += [
            Limb(ARM[s], shoulder_at(s), capsule(0.055, UPPER_ARM + 0.04, -UPPER_ARM / 2), 2.5, upper_arm_meshes(look, s),
                 0.75, joint=(down, 80, 45)),
            Limb(FOREARM[s], [0, -UPPER_ARM, 0], capsule(0.05, HAND_REACH + 0.04, -HAND_REACH / 2), 1.5,
                 lower_arm_meshes(look, s), 0.75, joint=(down, 70, 20), extra=hand_props.get(s, [])),
        ]
    for s in "LR":
        rig += [
            Limb(THIGH[s], [side_x(s) * HIP_X, HIP_Y, 0], capsule(0.075, UPPER_LEG + 0.06, -UPPER_LEG / 2), 7.5,
                 upper_leg_meshes(look), 0.75, joint=(down, 60, 20)),
            Limb(SHIN[s], [0, -UPPER_LEG, 0], capsule(0.06, LOWER_LEG + 0.02, -LOWER_LEG / 2 + 0.02), 4,
                 lower_leg_meshes(look), 0.75, joint=(down, 70, 5)),
        ]
    return rig


def limb_object(limb, root, rig, children):
    body = f"{root}/Body/"
    behaviours = [
        {"class": "Rigidbody", "mass": limb.mass, "isKinematic": True, "angularDrag": 0.6},
        limb.collider,
        {"class": "AgentHitBox", "health": root, "damageMultiplyer": limb.multiplier, **({"HeadHitBox": True} if limb.head else {})},
    ]
    if limb.joint:
        axis, swing, twist = limb.joint
        parent = limb.path.rsplit("/", 1)[0]
        behaviours.append({"class": "CharacterJoint", "connectedBody": body + parent, "axis": axis,
                           "swingLimit": swing, "twistLimit": twist})
    return obj(limb.name, limb.position, behaviours=behaviours, children=limb.meshes + limb.extra + children,
               tag="HitBox", layer=HITBOX_LAYER)


def nest(rig, root, props):
    """The limbs as a tree: each limb under the one its path names, props (the gun) under theirs."""
    def build(limb):
        prefix = limb.path + "/"
        direct = [l for l in rig if l.path.startswith(prefix) and "/" not in l.path[len(prefix):]]
        extra = [p for (at, p) in props if at == limb.path]
        return limb_object(limb, root, rig, [build(l) for l in direct] + extra)

    return build(rig[0])


# ---------------------------------------------------------------------------------------------
# The rifle: +z along the barrel, its origin in the right hand's grip.

GRIP = [0, 0, 0]
HANDGUARD = [0, 0.02, 0.27]
MAGAZINE = [0, -0.07, 0.14]
MUZZLE = [0, 0.05, 0.62]


def rifle(root, voice_clip_names):
    gun = f"{root}/Body/{GUN}"
    flash = obj("Flash", active=False, children=[
        tube("Cone", "muzzle_flash", [0, 0, 0.06], 0.07, 0.12, shape="cone"),
        box("StarA", "muzzle_flash", [0, 0, 0.03], [0.16, 0.02, 0.005]),
        box("StarB", "muzzle_flash", [0, 0, 0.03], [0.16, 0.02, 0.005], [0, 0, 60]),
        box("StarC", "muzzle_flash", [0, 0, 0.03], [0.16, 0.02, 0.005], [0, 0, 120]),
        ball("Core", "muzzle_core", [0, 0, 0.015], 0.045),
    ])
    muzzle = obj("Muzzle", MUZZLE, children=[flash])
    parts = [
        box("Receiver", "gun_black", [0, 0.04, 0.1], [0.05, 0.08, 0.32]),
        box("Rail", "gun_steel", [0, 0.085, 0.1], [0.03, 0.015, 0.26]),
        box("Stock", "gun_polymer", [0, 0.01, -0.17], [0.045, 0.1, 0.22]),
        box("Butt", "gun_rubber", [0, 0.0, -0.285], [0.05, 0.13, 0.02]),
        box("Grip", "gun_polymer", [0, -0.04, -0.01], [0.035, 0.09, 0.045], [15, 0, 0]),
        box("Magazine", "gun_black", [0, -0.06, 0.14], [0.032, 0.13, 0.06], [-12, 0, 0]),
        box("Handguard", "gun_olive", [0, 0.04, 0.33], [0.06, 0.065, 0.2]),
        tube("Barrel", "gun_steel", [0, 0.05, 0.5], 0.022, 0.24),
        box("FrontSight", "gun_steel", [0, 0.085, 0.42], [0.008, 0.03, 0.01]),
        muzzle,
    ]
    behaviours = [
        {"class": "AudioSource", "spatialBlend": 1, "minDistance": 4, "maxDistance": 90},
        {"class": "AgentGun", "bullet": "agent_bullet", "muzzle": f"{gun}/Muzzle", "flash": f"{gun}/Muzzle/Flash",
         "sound": gun, "shotClip": "agent_rifle_shot", "reloadClip": "agent_reload", "damage": 20,
         "fireInterval": 0.12, "magazine": 30, "reloadSeconds": 2.2, "noiseRadius": 40, **voice_clip_names},
    ]
    return obj("Gun", READY_GUN[0], READY_GUN[1], behaviours=behaviours, children=parts)


# ---------------------------------------------------------------------------------------------
# Agents


def health_bar(marker=None):
    """The bar over the head, and a friend's sign above it: a bright point-down cone, seen from every
    side and from across a yard. Both go when he dies; neither has a collider, so no shot stops on
    them."""
    parts = [box("Back", "agent_bar_back", [0, 0, 0], [0.62, 0.07, 0.02]),
             box("Fill", "agent_bar_fill", [0, 0, 0.012], [0.58, 0.045, 0.02])]
    if marker:
        parts.append(mesh("Marker", "cone", marker, [0, 0.4, 0], [0.5, 0.2, 0.5], [180, 0, 0]))
    return obj("HealthBar", [0, 2.02, 0], children=parts)


def ragdoll(root, rig):
    paths = [f"{root}/Body/{l.path}" for l in rig]
    return {"class": "Ragdoll", "bodies": paths, "colliders": paths}


DIFFICULTIES = ["easy", "normal", "hard"]


def agent(root, tag, layer, look, hit_points, melee, controller, with_gun, friendly, mind, death_event=()):
    rig = limbs(look, root)
    props = [(SPINE, rifle(root, {"friendlyTag": friendly}))] if with_gun else []
    body = obj("Body", behaviours=[{"class": "Animator", "controller": controller}], children=[nest(rig, root, props)])
    behaviours = [
        {"class": "AudioSource", "spatialBlend": 1, "minDistance": 2, "maxDistance": 45},
        {"class": "AgentHealth", "health": hit_points, "maxHealth": hit_points, "deathEvent": list(death_event),
         "healthDisplay": f"{root}/HealthBar", "bodySeconds": 6},
        ragdoll(root, rig),
        {"class": "AgentMelee", "sound": root, **melee},
        {"class": "BlobShadow", "radius": 0.45, "strength": 0.55, "fadeHeight": 2},
        # The mind comes after the parts it drives.
        {**mind, "difficulties": DIFFICULTIES},
    ]
    return obj(root, behaviours=behaviours, children=[body, health_bar(look.marker)], tag=tag, layer=layer)


def soldier(root, tag, layer, look, death_event=()):
    melee = {"damage": 60, "range": 1.6, "windUp": 0.35, "cooldown": 1.2, "swingClip": "agent_melee_swing",
             "hitClip": "agent_melee_hit"}
    mind = {"class": "Soldier", "grenade": "agent_grenade"}
    return agent(root, tag, layer, look, 160, melee, "soldier", True, tag, mind, death_event)


def zombie():
    melee = {"damage": 25, "range": 1.5, "windUp": 0.4, "cooldown": 1.1, "swingClip": "agent_zombie_screech",
             "hitClip": "agent_melee_hit"}
    mind = {"class": "Zombie", "groans": ["agent_zombie_groan"]}
    return agent("Zombie", "Enemy", ENEMY_LAYER, ZOMBIE, 240, melee, "zombie", False, "Enemy", mind)


def bullet():
    return obj("AgentBullet", layer=NO_RAYS_LAYER, behaviours=[
        {"class": "AgentBullet", "speed": 80, "lifetime": 2, "damage": 20, "damageMethod": "Damage", "force": 2,
         "mask": [0, 8, HITBOX_LAYER], "removeDelay": 0.1, "hitEffect": "impact_blood", "missEffect": "impact_melee"},
        # The streak of each frame's flight, drawn by the bullet as it moves.
        {"class": "LineEffect", "width": 0.025, "color": [1, 0.85, 0.5, 0.85], "lifetime": 0.04},
    ], children=[
        box("Streak", "agent_tracer", [0, 0, -0.2], [0.018, 0.018, 0.45]),
        ball("Head", "muzzle_core", [0, 0, 0], 0.03),
    ])


def grenade():
    return obj("AgentGrenade", behaviours=[
        {"class": "SphereCollider", "radius": 0.07},
        {"class": "Rigidbody", "mass": 0.4, "angularDrag": 0.8},
        {"class": "AgentGrenade", "fuse": 2.5, "radius": 6, "damage": 200, "scaleByDistance": True, "force": 15,
         "mask": [0, 8, 9, 10, HITBOX_LAYER], "effect": "agent_blast", "noiseRadius": 60},
    ], children=[
        ball("Shell", "grenade_olive", [0, 0, 0], [0.12, 0.13, 0.12]),
        tube("Fuse", "gun_steel", [0, 0.068, 0], 0.036, 0.032, rotation=(0, 0, 0)),
        box("Lever", "gun_steel", [0.03, 0.05, 0], [0.012, 0.07, 0.02], [0, 0, -20]),
    ])


def blast(explosion):
    """The look and sound of the explosion template without the behaviour that does damage."""
    look = {k: v for k, v in explosion.items()}
    look["name"] = "AgentBlast"
    look["behaviours"] = [b for b in explosion["behaviours"] if b["class"] != "Explosion"]
    return look


# ---------------------------------------------------------------------------------------------
# Poses and clips. A pose names rotations (Euler degrees) of limb paths, the hips' height, and
# for a soldier where the rifle sits in the torso's frame and where the hands go.


def key(t, rotation, position=None):
    k = {"time": round(t, 4)}
    if position is not None:
        k["position"] = [round(v, 4) for v in position]
    k["rotation"] = [round(v, 2) for v in rotation]
    return k


class Pose:
    def __init__(self, **limbs):
        self.rotations = {}  # limb path -> Euler degrees
        self.hips = [0, HIPS_HEIGHT, 0]
        self.gun = None  # (position, Euler) in the spine's frame
        self.hands = {}  # "L"/"R" -> a point in the spine's frame, or "grip"/"guard"/"mag"
        for name, e in limbs.items():
            self.rotations[name] = e

    def copy(self):
        p = Pose()
        p.rotations = dict(self.rotations)
        p.hips = list(self.hips)
        p.gun = self.gun
        p.hands = dict(self.hands)
        return p


def gun_point(pose, local):
    position, euler = pose.gun
    return add(position, apply(from_euler(euler), local))


ELBOW_POLE = {"L": [-0.6, -1, -0.3], "R": [0.8, -1, -0.4]}


def solve_arms(pose):
    """Rotations of the arms that put each hand where the pose says (the spine's frame)."""
    out = {}
    for s, aim in pose.hands.items():
        if isinstance(aim, str):
            aim = gun_point(pose, {"grip": GRIP, "guard": HANDGUARD, "mag": MAGAZINE}[aim])
        pole = ELBOW_POLE[s]
        upper, lower = reach(shoulder_at(s), aim, UPPER_ARM, HAND_REACH, pole)
        upper_frame = swing(upper)
        out[ARM[s]] = to_euler(upper_frame)
        out[FOREARM[s]] = to_euler(swing(apply(transpose(upper_frame), lower)))
    return out


def clip(length, poses, loop=False):
    """A clip through `poses` [(time as a fraction, Pose)]: a track per limb, and the rifle's when
    the poses hold one, each with every key (a part a state leaves out would snap to its rest)."""
    paths = LIMB_PATHS + ([GUN] if poses[0][1].gun else [])
    solved = []
    for t, p in poses:
        rotations = dict(p.rotations)
        rotations.update(solve_arms(p))
        solved.append((t, p, rotations))
    tracks = []
    for path in paths:
        keys = []
        for t, p, rotations in solved:
            if path == HIPS:
                keys.append(key(t * length, rotations.get(path, [0, 0, 0]), p.hips))
            elif path == GUN:
                keys.append(key(t * length, p.gun[1], p.gun[0]))
            else:
                keys.append(key(t * length, rotations.get(path, [0, 0, 0])))
        tracks.append({"child": path, "keys": keys})
    c = {"length": round(length, 4)}
    if loop:
        c["loop"] = True
    c["tracks"] = tracks
    return c


def gait(base, stride, knee, bob, arms=None, lean=0.0, steps=8, crouch=0.0):
    """A loop of two steps: the right leg forward at the start, the left half way through."""
    poses = []
    for i in range(steps + 1):
        phase = i / steps
        p = base.copy()
        for s, offset in (("R", 0.0), ("L", 0.5)):
            a = 2 * math.pi * (phase + offset)
            p.rotations[THIGH[s]] = [-stride * math.cos(a) - crouch, 0, 0]
            p.rotations[SHIN[s]] = [knee * max(0.0, -math.sin(a)) + 8 + crouch * 1.1, 0, 0]
            if arms is not None:
                p.rotations[ARM[s]] = [arms * math.cos(a), 0, side_x(s) * 6]
                p.rotations[FOREARM[s]] = [-15 - arms * 0.4 * (1 + math.cos(a)), 0, 0]
        p.rotations[SPINE] = add(base.rotations.get(SPINE, [0, 0, 0]), [lean, 3 * math.sin(2 * math.pi * phase), 0])
        p.hips = [0, base.hips[1] - bob * (0.5 + 0.5 * math.cos(4 * math.pi * phase)), 0]
        poses.append((phase, p))
    return poses


def stand(gun_at, gun_turn, hands=("grip", "guard")):
    p = Pose()
    p.gun = (gun_at, gun_turn)
    p.hands = {"R": hands[0], "L": hands[1]}
    p.rotations[THIGH["L"]] = [0, 0, -2]
    p.rotations[THIGH["R"]] = [0, 0, 2]
    return p


AIM_GUN = ([0.12, 0.5, 0.22], [0, 0, 0])
READY_GUN = ([0.14, 0.3, 0.24], [28, -12, 0])
RUN_GUN = ([0.1, 0.34, 0.2], [-20, -38, 0])
CROUCH_HIPS = 0.6


def crouched(p):
    p = p.copy()
    p.hips = [0, CROUCH_HIPS, -0.05]
    p.rotations[SPINE] = add(p.rotations.get(SPINE, [0, 0, 0]), [16, 0, 0])
    p.rotations[HEAD] = [-14, 0, 0]
    # Right knee down, left foot forward: a kneel with the body low.
    p.rotations[THIGH["R"]] = [-20, 0, 4]
    p.rotations[SHIN["R"]] = [105, 0, 0]
    p.rotations[THIGH["L"]] = [-80, 0, -6]
    p.rotations[SHIN["L"]] = [78, 0, 0]
    return p


def aimed(p):
    p = p.copy()
    p.rotations[HEAD] = add(p.rotations.get(HEAD, [0, 0, 0]), [4, 6, 0])
    p.rotations[SPINE] = add(p.rotations.get(SPINE, [0, 0, 0]), [0, -8, 0])
    return p


def kicked(p, back, lift):
    p = p.copy()
    (x, y, z), (rx, ry, rz) = p.gun
    p.gun = ([x, y + 0.004, z - back], [rx - lift, ry, rz])
    return p


def soldier_clips():
    c = {}
    idle = stand(*READY_GUN)
    breathe = idle.copy()
    breathe.rotations[SPINE] = [2, 0, 0]
    breathe.hips = [0, HIPS_HEIGHT - 0.008, 0]
    breathe.gun = ([0.14, 0.295, 0.24], [30, -12, 0])
    c["soldier_idle"] = clip(3.0, [(0, idle), (0.5, breathe), (1, idle)], loop=True)

    walk_base = stand(*AIM_GUN)
    walk_base.rotations[SPINE] = [4, 0, 0]
    c["soldier_walk"] = clip(1.0, gait(walk_base, 24, 50, 0.025), loop=True)
    run_base = stand(*RUN_GUN)
    run_base.rotations[HEAD] = [-10, 0, 0]
    c["soldier_run"] = clip(0.66, gait(run_base, 40, 85, 0.05, lean=12), loop=True)

    crouch = crouched(stand(*AIM_GUN))
    low = crouch.copy()
    low.hips = [0, CROUCH_HIPS - 0.01, -0.05]
    c["soldier_crouch"] = clip(2.5, [(0, crouch), (0.5, low), (1, crouch)], loop=True)
    sneak = crouch.copy()
    c["soldier_crouch_walk"] = clip(1.2, gait(sneak, 18, 40, 0.015, lean=0, crouch=55), loop=True)

    aim = aimed(stand(*AIM_GUN))
    c["soldier_aim"] = clip(2.0, [(0, aim), (0.5, kicked(aim, 0.0, 0.6)), (1, aim)], loop=True)

    # One shot's kick, looped at the gun's rate while the trigger is held.
    c["soldier_fire"] = clip(0.12, [(0, aim), (0.25, kicked(aim, 0.035, 5)), (1, aim)], loop=True)
    crouch_aim = aimed(crouch)
    c["soldier_crouch_fire"] = clip(0.12, [(0, crouch_aim), (0.25, kicked(crouch_aim, 0.035, 5)), (1, crouch_aim)], loop=True)

    c["soldier_reload"] = reload_clip(stand(*READY_GUN))
    c["soldier_crouch_reload"] = reload_clip(crouched(stand(*READY_GUN)))

    c["soldier_throw"] = throw_clip()
    c["soldier_hit"] = hit_clip(aim)
    return c


def reload_clip(base):
    tilt = base.copy()
    tilt.gun = ([0.08, 0.32, 0.26], [24, -30, 35])
    out = tilt.copy()
    out.hands = {"R": "grip", "L": "mag"}
    pouch = tilt.copy()
    pouch.hands = {"R": "grip", "L": [-0.12, 0.02, 0.14]}
    pouch.rotations[HEAD] = [25, -15, 0]
    back = tilt.copy()
    back.hands = {"R": "grip", "L": "mag"}
    back.rotations[HEAD] = [20, -5, 0]
    slap = tilt.copy()
    slap.hands = {"R": "grip", "L": gun_point(tilt, [0, -0.02, 0.12])}
    poses = [(0, base), (0.12, tilt), (0.25, out), (0.42, pouch), (0.6, back), (0.72, slap), (0.85, tilt), (1, base)]
    return clip(2.2, poses)


def throw_clip():
    hold = stand([0.2, 0.2, 0.12], [55, 0, 0], hands=("grip", [-0.2, 0.35, 0.25]))
    wind = hold.copy()
    wind.hands = {"R": "grip", "L": [-0.35, 0.78, -0.22]}
    wind.rotations[SPINE] = [-6, 25, 0]
    wind.rotations[HEAD] = [-8, -20, 0]
    wind.rotations[THIGH["L"]] = [-18, 0, -4]
    wind.rotations[THIGH["R"]] = [8, 0, 4]
    release = hold.copy()
    release.hands = {"R": "grip", "L": [-0.05, 0.75, 0.55]}
    release.rotations[SPINE] = [14, -22, 0]
    release.rotations[HEAD] = [-6, 10, 0]
    release.rotations[THIGH["L"]] = [-24, 0, -4]
    release.rotations[SHIN["L"]] = [12, 0, 0]
    release.rotations[THIGH["R"]] = [14, 0, 4]
    follow = release.copy()
    follow.hands = {"R": "grip", "L": [0.12, 0.25, 0.4]}
    follow.rotations[SPINE] = [20, -28, 0]
    poses = [(0, hold), (0.35, wind), (0.55, release), (0.7, follow), (1, hold)]
    return clip(0.9, poses)


def hit_clip(base):
    jolt = base.copy()
    jolt.rotations[SPINE] = [-14, 10, 6]
    jolt.rotations[HEAD] = [-22, 15, 0]
    jolt.gun = ([0.14, 0.44, 0.16], [-12, 10, 8])
    jolt.hips = [0, HIPS_HEIGHT - 0.03, -0.04]
    jolt.rotations[THIGH["L"]] = [10, 0, -4]
    jolt.rotations[SHIN["L"]] = [20, 0, 0]
    return clip(0.45, [(0, base), (0.2, jolt), (1, base)])


def zombie_clips():
    c = {}
    slump = Pose()
    slump.rotations[SPINE] = [18, 0, -6]
    slump.rotations[HEAD] = [10, 0, 14]
    slump.hands = {"L": [-0.28, 0.32, 0.34], "R": [0.3, 0.2, 0.3]}
    sway = slump.copy()
    sway.rotations[SPINE] = [22, 4, 4]
    sway.rotations[HEAD] = [16, -8, -10]
    sway.hands = {"L": [-0.3, 0.28, 0.3], "R": [0.3, 0.24, 0.34]}
    c["zombie_idle"] = clip(3.2, [(0, slump), (0.5, sway), (1, slump)], loop=True)

    reach_out = slump.copy()
    reach_out.hands = {"L": [-0.2, 0.48, 0.58], "R": [0.22, 0.44, 0.58]}
    c["zombie_shamble"] = clip(1.6, gait(reach_out, 16, 28, 0.03, lean=6), loop=True)

    rush = Pose()
    rush.rotations[SPINE] = [28, 0, 0]
    rush.rotations[HEAD] = [-24, 0, 0]
    c["zombie_rush"] = clip(0.6, gait(rush, 44, 95, 0.06, arms=55, lean=0), loop=True)

    attack_up = slump.copy()
    attack_up.rotations[SPINE] = [-6, 10, 0]
    attack_up.rotations[HEAD] = [-10, 0, 0]
    attack_up.hands = {"L": [-0.3, 0.85, 0.15], "R": [0.3, 0.85, 0.1]}
    swipe = slump.copy()
    swipe.rotations[SPINE] = [30, -12, 0]
    swipe.rotations[HEAD] = [-20, 0, 0]
    swipe.hands = {"L": [0.05, 0.2, 0.55], "R": [-0.02, 0.3, 0.6]}
    c["zombie_attack"] = clip(0.8, [(0, slump), (0.4, attack_up), (0.6, swipe), (1, slump)])

    jolt = slump.copy()
    jolt.rotations[SPINE] = [-12, -10, 8]
    jolt.rotations[HEAD] = [-30, -10, 0]
    jolt.hips = [0, HIPS_HEIGHT - 0.02, -0.05]
    c["zombie_hit"] = clip(0.5, [(0, slump), (0.25, jolt), (1, slump)])
    return c


# ---------------------------------------------------------------------------------------------
# State machines. Each machine is a list of states by priority, each with the conditions that
# call for it; the transitions are made from that list so that the state in force is always the
# first whose conditions hold.


def literal(parameter, test):
    if test is True or test is False:
        return {"parameter": parameter, "is": test}
    kind, value = test
    return {"parameter": parameter, kind: value}


def negated(condition):
    c = dict(condition)
    if "is" in c:
        c["is"] = not c["is"]
    elif "above" in c:
        c["below"] = c.pop("above")
    else:
        c["above"] = c.pop("below")
    return c


def machine(parameters, priorities, fades, default_fade=0.2):
    """The transitions of `priorities` [(state, clip, [conditions])], the last with none."""
    states = {name: {"clip": clip_name} for name, clip_name, _ in priorities}
    transitions = []
    for i, (name, _, mine) in enumerate(priorities):
        for j, (other, _, theirs) in enumerate(priorities):
            if i == j:
                continue
            fade = fades.get(other, default_fade)
            if j < i:
                transitions.append({"from": name, "to": other, "fade": fade, "when": theirs})
            else:
                for c in mine:
                    transitions.append({"from": name, "to": other, "fade": fade, "when": [negated(c)] + theirs})
    return {"parameters": parameters, "entry": priorities[-1][0], "states": states, "transitions": transitions}


WALKING = ("above", 0.3)
RUNNING = ("above", 2.8)


def soldier_machine():
    params = {"speed": 0.0, "crouch": False, "aim": False, "fire": False, "reload": False, "throw": False,
              "hit": False, "dead": False}
    lit = literal
    priorities = [
        ("hit", "soldier_hit", [lit("hit", True)]),
        ("throw", "soldier_throw", [lit("throw", True)]),
        ("crouch_walk", "soldier_crouch_walk", [lit("crouch", True), lit("speed", WALKING)]),
        ("run", "soldier_run", [lit("speed", RUNNING)]),
        ("walk", "soldier_walk", [lit("speed", WALKING)]),
        ("crouch_reload", "soldier_crouch_reload", [lit("crouch", True), lit("reload", True)]),
        ("reload", "soldier_reload", [lit("reload", True)]),
        ("crouch_fire", "soldier_crouch_fire", [lit("crouch", True), lit("fire", True)]),
        ("fire", "soldier_fire", [lit("fire", True)]),
        ("crouch", "soldier_crouch", [lit("crouch", True)]),
        ("aim", "soldier_aim", [lit("aim", True)]),
        ("idle", "soldier_idle", []),
    ]
    return machine(params, priorities, {"hit": 0.06, "fire": 0.05, "crouch_fire": 0.05, "throw": 0.12})


def zombie_machine():
    params = {"speed": 0.0, "attack": False, "hit": False, "dead": False}
    lit = literal
    priorities = [
        ("hit", "zombie_hit", [lit("hit", True)]),
        ("attack", "zombie_attack", [lit("attack", True)]),
        ("rush", "zombie_rush", [lit("speed", ("above", 2.5))]),
        ("shamble", "zombie_shamble", [lit("speed", ("above", 0.2))]),
        ("idle", "zombie_idle", []),
    ]
    return machine(params, priorities, {"hit": 0.06, "attack": 0.1})


# ---------------------------------------------------------------------------------------------
# Materials and sounds

TEXTURES = {
    "agent_camo_rust": {"pattern": "camo", "size": 64, "cells": 4, "colors": [[0.42, 0.16, 0.12], [0.3, 0.12, 0.1], [0.5, 0.3, 0.2], [0.2, 0.09, 0.07]], "seed": 43},
    "agent_camo_sea": {"pattern": "camo", "size": 64, "cells": 4, "colors": [[0.2, 0.3, 0.52], [0.14, 0.24, 0.44], [0.3, 0.42, 0.64], [0.1, 0.16, 0.3]], "seed": 47},
    "agent_rags": {"pattern": "noise", "size": 32, "cells": 10, "colors": [[0.36, 0.33, 0.26], [0.22, 0.2, 0.16]], "seed": 53},
    "agent_rot": {"pattern": "noise", "size": 32, "cells": 8, "colors": [[0.46, 0.58, 0.3], [0.34, 0.46, 0.24]], "seed": 59},
}

MATERIALS = {
    "agent_enemy_uniform": {"color": [1, 1, 1, 1], "mainTexture": "agent_camo_rust"},
    "agent_enemy_trousers": {"color": [0.8, 0.72, 0.7, 1], "mainTexture": "agent_camo_rust"},
    "agent_enemy_gear": {"color": [0.22, 0.15, 0.12, 1]},
    "agent_enemy_helmet": {"color": [0.36, 0.2, 0.15, 1]},
    "agent_ally_uniform": {"color": [1, 1, 1, 1], "mainTexture": "agent_camo_sea"},
    "agent_ally_trousers": {"color": [0.75, 0.8, 0.8, 1], "mainTexture": "agent_camo_sea"},
    "agent_ally_gear": {"color": [0.12, 0.16, 0.24, 1]},
    "agent_ally_helmet": {"color": [0.18, 0.26, 0.44, 1]},
    "agent_skin_light": {"color": [0.88, 0.7, 0.58, 1]},
    "agent_skin_dark": {"color": [0.5, 0.34, 0.24, 1]},
    "agent_eye": {"color": [0.08, 0.07, 0.07, 1]},
    "agent_glove": {"color": [0.12, 0.11, 0.1, 1]},
    "agent_boots": {"color": [0.13, 0.11, 0.09, 1]},
    "agent_zombie_skin": {"color": [1, 1, 1, 1], "mainTexture": "agent_rot"},
    "agent_zombie_shirt": {"color": [0.85, 0.8, 0.72, 1], "mainTexture": "agent_rags"},
    "agent_zombie_trousers": {"color": [0.45, 0.45, 0.55, 1], "mainTexture": "agent_rags"},
    "agent_zombie_feet": {"color": [0.3, 0.36, 0.2, 1]},
    "agent_zombie_wound": {"color": [0.4, 0.05, 0.05, 1]},
    "agent_zombie_eye": {"color": [2.2, 2.0, 0.6, 1]},
    "agent_zombie_hair": {"color": [0.12, 0.12, 0.1, 1]},
    "agent_zombie_nail": {"color": [0.55, 0.5, 0.36, 1]},
    "agent_bar_back": {"color": [0.05, 0.05, 0.05, 1]},
    "agent_bar_fill": {"color": [0.9, 0.12, 0.1, 1]},
    # Above 1 so it stays bright blue in the shade and in the haze of distance.
    "agent_ally_marker": {"color": [0.15, 0.45, 2.6, 1]},
    "agent_tracer": {"color": [5, 3.6, 1.4, 1]},
}

SOUNDS = {
    # Drier and lower than the player's rifle, with a far crack: heard from across the level.
    "agent_rifle_shot": {"seconds": 0.45, "peak": 0.85, "echo": {"delay": 0.11, "feedback": 0.3, "count": 3}, "layers": [
        {"wave": "noise", "lowpass": 3500, "highpass": 150, "attack": 0.0005, "fade": 0.035},
        {"wave": "sine", "frequency": 120, "sweep": 0.45, "attack": 0.0005, "fade": 0.06, "gain": 0.8},
        {"wave": "square", "frequency": 900, "sweep": 0.4, "seconds": 0.01, "lowpass": 2500, "gain": 0.25}]},
    "agent_reload": {"seconds": 1.6, "peak": 0.6, "layers": [
        {"wave": "square", "frequency": 380, "at": 0.2, "seconds": 0.04, "lowpass": 2500, "highpass": 200, "fade": 0.01, "gain": 0.5},
        {"wave": "noise", "at": 0.2, "seconds": 0.05, "lowpass": 3000, "highpass": 500, "fade": 0.015, "gain": 0.4},
        {"wave": "noise", "at": 0.8, "seconds": 0.1, "lowpass": 2500, "highpass": 400, "attack": 0.02, "release": 0.03, "gain": 0.25},
        {"wave": "square", "frequency": 620, "at": 1.05, "seconds": 0.04, "lowpass": 3000, "highpass": 250, "fade": 0.01, "gain": 0.6},
        {"wave": "noise", "at": 1.05, "seconds": 0.05, "lowpass": 2500, "highpass": 300, "fade": 0.012, "gain": 0.4},
        {"wave": "square", "frequency": 820, "at": 1.35, "seconds": 0.03, "lowpass": 3500, "highpass": 300, "fade": 0.008, "gain": 0.5}]},
    "agent_melee_swing": {"seconds": 0.35, "peak": 0.6, "layers": [
        {"wave": "noise", "lowpass": 1800, "highpass": 300, "attack": 0.12, "release": 0.2, "gain": 0.8}]},
    "agent_melee_hit": {"seconds": 0.3, "peak": 0.85, "layers": [
        {"wave": "sine", "frequency": 110, "sweep": 0.5, "attack": 0.001, "fade": 0.05},
        {"wave": "noise", "lowpass": 1200, "attack": 0.0005, "fade": 0.03, "gain": 0.7}]},
    "agent_grunt": {"seconds": 0.35, "peak": 0.7, "layers": [
        {"wave": "saw", "frequency": 150, "sweep": 0.8, "attack": 0.01, "decay": 0.1, "sustain": 0.5, "release": 0.12, "lowpass": 900, "gain": 0.9},
        {"wave": "noise", "lowpass": 700, "attack": 0.01, "fade": 0.08, "gain": 0.3}]},
    "agent_death": {"seconds": 1.1, "peak": 0.75, "layers": [
        {"wave": "saw", "frequency": 210, "sweep": 0.45, "attack": 0.02, "decay": 0.3, "sustain": 0.6, "release": 0.4, "lowpass": 1100, "gain": 0.9},
        {"wave": "square", "frequency": 105, "sweep": 0.5, "attack": 0.02, "fade": 0.5, "lowpass": 600, "gain": 0.3},
        {"wave": "noise", "lowpass": 900, "attack": 0.05, "fade": 0.4, "gain": 0.2}]},
    "agent_zombie_groan": {"seconds": 1.8, "peak": 0.7, "layers": [
        {"wave": "saw", "frequency": 85, "sweep": 0.8, "attack": 0.3, "decay": 0.5, "sustain": 0.7, "release": 0.6, "lowpass": 500, "gain": 0.9},
        {"wave": "saw", "frequency": 88, "sweep": 0.75, "attack": 0.3, "decay": 0.5, "sustain": 0.7, "release": 0.6, "lowpass": 450, "gain": 0.7},
        {"wave": "noise", "lowpass": 600, "attack": 0.3, "release": 0.6, "gain": 0.25}]},
    "agent_zombie_screech": {"seconds": 0.7, "peak": 0.8, "layers": [
        {"wave": "saw", "frequency": 520, "sweep": 1.6, "attack": 0.02, "decay": 0.2, "sustain": 0.6, "release": 0.3, "lowpass": 3000, "gain": 0.8},
        {"wave": "square", "frequency": 780, "sweep": 1.4, "attack": 0.02, "fade": 0.25, "lowpass": 2500, "gain": 0.3},
        {"wave": "noise", "highpass": 1500, "attack": 0.02, "fade": 0.2, "gain": 0.4}]},
}


# ---------------------------------------------------------------------------------------------
# Writing


def compact(o, indent=0):
    """One object per line with its behaviours one per line, as the templates are written by hand."""
    pad = " " * indent
    head = {k: v for k, v in o.items() if k not in ("behaviours", "children")}
    text = pad + json.dumps(head)[:-1]
    if "behaviours" in o:
        text += ', "behaviours": [\n' + ",\n".join(pad + "    " + json.dumps(b) for b in o["behaviours"]) + "\n" + pad + "  ]"
    if "children" in o:
        text += ', "children": [\n' + ",\n".join(compact(c, indent + 4) for c in o["children"]) + "\n" + pad + "  ]"
    return text + "}"


def write_template(folder, name, o):
    (folder / f"{name}.json").write_text(compact(o) + "\n")


def splice_clips(clips_file, clips):
    # The clips are written after every other clip, each as the other tools write theirs.
    text = clips_file.read_text()
    marker = '    "soldier_'
    first = text.find(marker)
    if first < 0:
        end = text.rindex("}", 0, text.rindex("}"))  # the close of "clips"
        body = text[:end].rstrip()
        text_start = body + ",\n"
    else:
        text_start = text[:first]
    block = ",\n".join(clip_text(n, c) for n, c in clips.items())
    clips_file.write_text(text_start + block + "\n  }\n}\n")


def one_line_entries(path, key, entries, prefix):
    """Rewrites the entries of `key` whose names start with `prefix` (one line each) after the rest."""
    data = json.loads(path.read_text())
    text = path.read_text()
    lines = text.split("\n")
    start = next(i for i, l in enumerate(lines) if l.strip().startswith(f'"{key}"'))
    # The block ends at the line that closes it: the first line after `start` at its indent + "}".
    indent = len(lines[start]) - len(lines[start].lstrip())
    end = next(i for i in range(start + 1, len(lines)) if lines[i].startswith(" " * indent + "}"))
    body = [l for l in lines[start + 1:end] if not l.strip().startswith(f'"{prefix}')]
    body = [l.rstrip(",") for l in body if l.strip()]
    pad = " " * (indent + 2)
    body += [f"{pad}{json.dumps(n)}: {json.dumps(v)}" for n, v in entries.items()]
    lines[start + 1:end] = [l + "," for l in body[:-1]] + body[-1:]
    path.write_text("\n".join(lines))
    json.loads(path.read_text())  # still JSON
    return data


def write_sounds(clips_file, sounds):
    text = clips_file.read_text()
    marker = '    "agent_'
    first = text.find(marker)
    if first < 0:
        end = text.rindex("}", 0, text.rindex("}"))
        head = text[:end].rstrip() + ",\n"
    else:
        head = text[:first]
    entries = []
    for name, s in sounds.items():
        top = {k: v for k, v in s.items() if k != "layers"}
        layers = ",\n".join("      " + json.dumps(l) for l in s["layers"])
        entries.append(f'    {json.dumps(name)}: {json.dumps(top)[:-1]}, "layers": [\n{layers}\n    ]}}')
    clips_file.write_text(head + ",\n".join(entries) + "\n  }\n}\n")


def write_controllers(controllers_file, machines):
    data = json.loads(controllers_file.read_text())
    for name in machines:
        data["controllers"].pop(name, None)
    data["controllers"].update(machines)
    parts = []
    for name, m in data["controllers"].items():
        states = ",\n".join(f"        {json.dumps(s)}: {json.dumps(v)}" for s, v in m["states"].items())
        transitions = ",\n".join("        " + json.dumps(t) for t in m["transitions"])
        parts.append(f'    {json.dumps(name)}: {{\n      "parameters": {json.dumps(m["parameters"])},\n'
                     f'      "entry": {json.dumps(m["entry"])},\n      "states": {{\n{states}\n      }},\n'
                     f'      "transitions": [\n{transitions}\n      ]\n    }}')
    controllers_file.write_text('{\n  "controllers": {\n' + ",\n".join(parts) + "\n  }\n}\n")


def retune(o, changes):
    """Updates every behaviour of `o` and its children whose class `changes` names."""
    for b in o.get("behaviours", []):
        b.update(changes.get(b["class"], {}))
    for c in o.get("children", []):
        retune(c, changes)
    return o


def marksman():
    """The enemy of the long-range levels: a soldier who holds off at the edge of his sight and
    trades slow, hard single shots, where a rifleman would run in to close range."""
    # He sees as far as the long sight lines he is posted on.
    return retune(soldier("Marksman", "Enemy", ENEMY_LAYER, ENEMY), {
        "Soldier": {"engageDistance": 40, "patrolRadius": 3, "friendsRadius": 25, "sightScale": 1.8},
        "AgentGun": {"damage": 60, "fireInterval": 0.8, "magazine": 5, "reloadSeconds": 3.0, "noiseRadius": 60}})


# A match's player has 20 hit points, where a level's has 1000: a team soldier's rifle and strike
# deal this share of their damage to the player alone, so the player goes down after a few hits
# instead of at the first, while the soldiers fight each other as hard as ever.
TEAM_PLAYER_DAMAGE_SCALE = 0.1


def team_soldier(root, tag, layer, look, death_op):
    """A soldier of a team deathmatch: he goes looking for the other team instead of keeping a post,
    and his death tells the match's manager, which counts it."""
    death = [{"behaviour": "TeamDeathManager", "op": death_op, "arg": root}]
    scale = {"playerDamageScale": TEAM_PLAYER_DAMAGE_SCALE}
    return retune(soldier(root, tag, layer, look, death), {"AgentGun": scale, "AgentMelee": scale, "Soldier": {"hunt": True}})


def main():
    content = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "content"
    templates = content / "templates"
    write_template(templates, "soldier_enemy", soldier("SoldierEnemy", "Enemy", ENEMY_LAYER, ENEMY))
    write_template(templates, "soldier_ally", soldier("SoldierAlly", "Ally", ALLY_LAYER, ALLY))
    write_template(templates, "tdm_enemy", team_soldier("TdmEnemy", "Enemy", ENEMY_LAYER, ENEMY, "EnemyTeamDead"))
    write_template(templates, "tdm_ally", team_soldier("TdmAlly", "Ally", ALLY_LAYER, ALLY, "PlayerTeamDead"))
    write_template(templates, "zombie", zombie())
    write_template(templates, "agent_bullet", bullet())
    write_template(templates, "agent_grenade", grenade())
    write_template(templates, "agent_blast", blast(json.loads((templates / "explosion.json").read_text())))

    clips = soldier_clips()
    clips.update(zombie_clips())
    splice_clips(content / "anim" / "clips.json", clips)
    write_controllers(content / "anim" / "controllers.json", {"soldier": soldier_machine(), "zombie": zombie_machine()})
    one_line_entries(content / "render" / "materials.json", "textures", TEXTURES, "agent_")
    one_line_entries(content / "render" / "materials.json", "materials", MATERIALS, "agent_")
    write_sounds(content / "audio" / "clips.json", SOUNDS)
    write_template(templates, "marksman_enemy", marksman())


if __name__ == "__main__":
    main()
