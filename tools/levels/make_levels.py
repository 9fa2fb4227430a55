#!/usr/bin/env python3
"""Builds the sceneries of the wave levels and the level records of the three wave modes.

Usage: tools/levels/make_levels.py [CONTENT_DIR]   (default: the content folder of this repository)

Every scenery is one object under "Environment" in the gameplay scene, written as a scene part
(scenes/parts/<name>.json) and hidden until a level shows it. Its ground is at y = 0 (the rooftop's
lower roofs below and above it), its root holds the level's NavSurface, and it has four groups:
"Ground", "Bounds" (what keeps the player in), "Props" (cover and the story of the place) and
"Spawns" (empty markers: PlayerN for the player, AllyN for his team's soldiers, ENN for the
enemies).

A prop is a placed object whose children are its pieces: a piece is a visual (a static mesh), a
solid (a box whose collider is the box itself) or a blocker (a collider only). The generator keeps
every collider it writes, so it can prove each marker stands in the open and that no enemy of a
first wave has a clear shot at the player's spawn.

What it writes, and only that:
- scenes/parts/compound.json, warehouse.json, street.json, rooftop.json, courtyard.json,
  dockyard.json: the sceneries of the wave levels;
- scenes/parts/arena.json: the team deathmatch's scenery, which no level record names;
- scenes/parts/campaign_levels.json, sniper_levels.json, zombie_levels.json: the level records;
- render/materials.json: the "level_" materials and textures.
"""

import json
import math
import pathlib
import random
import sys

# Templates and materials are written as the agents' generator writes its own, by the same functions.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "agents"))
from make_agents import compact, one_line_entries  # noqa: E402

IGNORE_RAYCAST_LAYER = 2

# ---------------------------------------------------------------------------------------------
# Materials: procedural textures tinted by a material colour.

TEXTURES = {
    "level_asphalt": {"pattern": "noise", "size": 64, "cells": 24, "colors": [[0.19, 0.19, 0.2], [0.29, 0.29, 0.3]], "seed": 61},
    "level_planks": {"pattern": "stripes", "size": 32, "cells": 6, "colors": [[0.58, 0.43, 0.27], [0.47, 0.34, 0.21]]},
    "level_corrugated": {"pattern": "stripes", "size": 32, "cells": 16, "colors": [[1, 1, 1], [0.8, 0.82, 0.84]]},
    "level_sandbag": {"pattern": "noise", "size": 32, "cells": 12, "colors": [[0.64, 0.58, 0.43], [0.5, 0.45, 0.33]], "seed": 67},
    "level_rust": {"pattern": "camo", "size": 64, "cells": 6, "colors": [[0.45, 0.22, 0.12], [0.56, 0.31, 0.16], [0.36, 0.2, 0.12]], "seed": 71},
    "level_tiles": {"pattern": "checker", "size": 64, "cells": 8, "colors": [[0.74, 0.7, 0.63], [0.62, 0.58, 0.52]]},
    "level_cobble": {"pattern": "brick", "size": 64, "cells": 16, "colors": [[0.5, 0.48, 0.45], [0.33, 0.32, 0.3]], "seed": 73},
    "level_plaster": {"pattern": "noise", "size": 64, "cells": 8, "colors": [[1, 1, 1], [0.88, 0.86, 0.82]], "seed": 79},
    "level_water": {"pattern": "noise", "size": 64, "cells": 8, "colors": [[0.1, 0.22, 0.32], [0.17, 0.33, 0.43]], "seed": 83},
    "level_gravel": {"pattern": "noise", "size": 64, "cells": 32, "colors": [[0.3, 0.3, 0.31], [0.42, 0.41, 0.4]], "seed": 89},
    "level_foliage": {"pattern": "camo", "size": 32, "cells": 4, "colors": [[0.18, 0.34, 0.14], [0.26, 0.44, 0.18], [0.14, 0.26, 0.1]], "seed": 97},
    "level_bark": {"pattern": "stripes", "size": 16, "cells": 8, "colors": [[0.33, 0.24, 0.16], [0.27, 0.19, 0.12]]},
    "level_hazard": {"pattern": "stripes", "size": 32, "cells": 8, "colors": [[0.92, 0.74, 0.1], [0.12, 0.12, 0.12]]},
    "level_canvas": {"pattern": "noise", "size": 32, "cells": 10, "colors": [[1, 1, 1], [0.86, 0.86, 0.84]], "seed": 101},
    "level_windows": {"pattern": "checker", "size": 32, "cells": 4, "colors": [[0.16, 0.2, 0.26], [0.24, 0.3, 0.36]]},
}


def textured(texture, color=(1, 1, 1)):
    return {"color": [*color, 1], "mainTexture": texture}


def plain(color):
    return {"color": [*color, 1]}


MATERIALS = {
    "level_asphalt": textured("level_asphalt"),
    "level_sidewalk": textured("concrete", (0.86, 0.84, 0.8)),
    "level_concrete_dark": textured("concrete", (0.62, 0.62, 0.62)),
    "level_floor": textured("concrete", (0.74, 0.73, 0.7)),
    "level_planks": textured("level_planks"),
    "level_corrugated": textured("level_corrugated", (0.56, 0.6, 0.63)),
    "level_corrugated_green": textured("level_corrugated", (0.36, 0.45, 0.34)),
    "level_sandbag": textured("level_sandbag"),
    "level_rust": textured("level_rust"),
    "level_container_red": textured("level_corrugated", (0.66, 0.2, 0.14)),
    "level_container_blue": textured("level_corrugated", (0.18, 0.33, 0.58)),
    "level_container_green": textured("level_corrugated", (0.22, 0.45, 0.3)),
    "level_container_orange": textured("level_corrugated", (0.85, 0.48, 0.14)),
    "level_tiles": textured("level_tiles"),
    "level_cobble": textured("level_cobble"),
    "level_plaster": textured("level_plaster", (0.86, 0.8, 0.68)),
    "level_plaster_ochre": textured("level_plaster", (0.8, 0.6, 0.36)),
    "level_plaster_rose": textured("level_plaster", (0.78, 0.56, 0.52)),
    "level_plaster_grey": textured("level_plaster", (0.6, 0.62, 0.64)),
    "level_water": textured("level_water"),
    "level_gravel": textured("level_gravel"),
    "level_foliage": textured("level_foliage"),
    "level_bark": textured("level_bark"),
    "level_hazard": textured("level_hazard"),
    "level_canvas_olive": textured("level_canvas", (0.42, 0.44, 0.28)),
    "level_canvas_red": textured("level_canvas", (0.7, 0.2, 0.18)),
    "level_canvas_blue": textured("level_canvas", (0.2, 0.35, 0.6)),
    "level_windows": textured("level_windows"),
    "level_glass": plain((0.2, 0.26, 0.32)),
    "level_paint_white": plain((0.88, 0.88, 0.84)),
    "level_paint_yellow": plain((0.9, 0.75, 0.15)),
    "level_tyre": plain((0.08, 0.08, 0.08)),
    "level_lamp": plain((1.0, 0.95, 0.75)),
    "level_car_red": textured("metal", (0.75, 0.2, 0.16)),
    "level_car_blue": textured("metal", (0.22, 0.34, 0.62)),
    "level_car_white": textured("metal", (0.92, 0.92, 0.9)),
    "level_car_olive": textured("metal", (0.38, 0.42, 0.26)),
    "level_car_burnt": textured("level_rust", (0.45, 0.4, 0.38)),
    "level_steel_dark": textured("metal", (0.45, 0.46, 0.48)),
    "level_soil": textured("dirt", (0.8, 0.74, 0.66)),
    "level_door": plain((0.3, 0.22, 0.16)),
    "level_paint_blue": plain((0.16, 0.36, 0.86)),
    "level_paint_red": plain((0.82, 0.16, 0.12)),
}

# ---------------------------------------------------------------------------------------------
# Rotations (degrees; roll about z, then pitch about x, then yaw about y) as 3x3 row matrices.


def rot_x(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def rot_y(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def rot_z(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def euler(e):
    return mul(rot_y(e[1]), mul(rot_x(e[0]), rot_z(e[2])))


def yaw_towards(frm, to):
    return math.degrees(math.atan2(to[0] - frm[0], to[1] - frm[1])) % 360


def r(v):
    """Numbers as a person would type them: three decimals, integers without a point."""
    if isinstance(v, (list, tuple)):
        return [r(x) for x in v]
    v = round(float(v), 3)
    return int(v) if v == int(v) else v


# ---------------------------------------------------------------------------------------------
# Pieces of props, in the prop's own frame.


class Piece:
    def __init__(self, name, mesh, material, pos, scale, rot=(0, 0, 0), collide=False, visible=True, layer=None,
                 far=False):
        self.name, self.mesh, self.material = name, mesh, material
        self.pos, self.scale, self.rot = list(pos), list(scale), list(rot)
        self.collide, self.visible, self.layer = collide, visible, layer
        # Seen only from afar: the light bake keeps its faces whole.
        self.far = far


def visual(name, material, pos, scale, rot=(0, 0, 0), mesh="box", far=False):
    return Piece(name, mesh, material, pos, scale, rot, far=far)


def solid(name, material, pos, size, rot=(0, 0, 0)):
    return Piece(name, "box", material, pos, size, rot, collide=True)


def blocker(name, pos, size, rot=(0, 0, 0), rays=True):
    """A collider with nothing drawn: the round part of a prop, or a wall only the player meets."""
    return Piece(name, None, None, pos, size, rot, collide=True, visible=False,
                 layer=None if rays else IGNORE_RAYCAST_LAYER)


def cylinder(name, material, pos, diameter, height, rot=(0, 0, 0)):
    return visual(name, material, pos, [diameter, height / 2, diameter], rot, "cylinder")


def sphere(name, material, pos, diameter):
    return visual(name, material, pos, [diameter] * 3, mesh="sphere")


def cone(name, material, pos, diameter, height, rot=(0, 0, 0)):
    return visual(name, material, pos, [diameter, height / 2, diameter], rot, "cone")


def wheel(name, pos, diameter=0.7, width=0.26):
    return cylinder(name, "level_tyre", pos, diameter, width, (0, 0, 90))


# ---------------------------------------------------------------------------------------------
# Props: each returns its pieces; the front faces +z, the ground is y = 0.


def barrel(material="level_rust", tipped=False):
    if tipped:
        return [cylinder("Drum", material, [0, 0.3, 0], 0.6, 0.9, (90, 0, 0)), blocker("Block", [0, 0.3, 0], [0.6, 0.6, 0.9])]
    return [cylinder("Drum", material, [0, 0.45, 0], 0.6, 0.9), cylinder("Rim", "level_steel_dark", [0, 0.91, 0], 0.62, 0.03),
            blocker("Block", [0, 0.45, 0], [0.56, 0.9, 0.56])]


def barrels(count=4, material="level_rust"):
    spots = [(0, 0), (0.65, 0.1), (0.3, 0.62), (-0.4, 0.55), (0.95, 0.7), (-0.6, -0.2)]
    pieces = []
    for i, (x, z) in enumerate(spots[:count]):
        for p in barrel("level_car_blue" if material == "mixed" and i % 2 else
                        ("level_rust" if material == "mixed" else material)):
            p.name += str(i + 1)
            p.pos = [p.pos[0] + x, p.pos[1], p.pos[2] + z]
            pieces.append(p)
    return pieces


def crate_stack(layout=((0, 0, 0), (1.05, 0, 0.1), (0.5, 1, 0.05)), size=1.0):
    return [solid(f"Crate{i + 1}", "crate", [x * size, y * size + size / 2, z * size], [size] * 3, (0, (i * 17) % 25 - 12, 0))
            for i, (x, y, z) in enumerate(layout)]


def pallet(load=True):
    pieces = [solid("Pallet", "level_planks", [0, 0.07, 0], [1.2, 0.14, 1.0])]
    if load:
        pieces += [solid("Load", "level_canvas_olive", [0, 0.64, 0], [1.1, 1.0, 0.9]),
                   visual("Strap", "level_tyre", [0, 0.64, 0], [1.12, 1.02, 0.06])]
    return pieces


def sandbag_wall(length=4.0, rows=3):
    """Bags laid in staggered courses; one collider for the wall."""
    pieces = []
    bag = 0.9
    for row in range(rows):
        n = int(length / bag)
        offset = (bag / 2) * (row % 2)
        for i in range(n - (row % 2)):
            x = -length / 2 + bag / 2 + i * bag + offset
            pieces.append(visual(f"Bag{row}_{i}", "level_sandbag", [x, 0.14 + row * 0.26, 0], [bag * 0.96, 0.27, 0.55]))
    pieces.append(blocker("Block", [0, rows * 0.13, 0], [length, rows * 0.26, 0.6]))
    return pieces


def sandbag_nest(width=4.0, depth=3.0):
    front = [p for p in sandbag_wall(width, 4)]
    pieces = []
    for p in front:
        p.name = "Front" + p.name
        p.pos[2] += depth / 2
        pieces.append(p)
    for side, sx in (("Left", -1), ("Right", 1)):
        for p in sandbag_wall(depth, 3):
            p.name = side + p.name
            p.pos = [sx * width / 2 + p.pos[2], p.pos[1], p.pos[0]]
            p.scale = [p.scale[2], p.scale[1], p.scale[0]]
            pieces.append(p)
    return pieces


def hesco(count=3):
    """Filled barrier baskets in a row: a wall soldiers shelter behind."""
    pieces = []
    for i in range(count):
        x = (i - (count - 1) / 2) * 1.2
        pieces += [solid(f"Basket{i + 1}", "level_sandbag", [x, 0.7, 0], [1.16, 1.4, 1.16]),
                   visual(f"Mesh{i + 1}", "level_steel_dark", [x, 1.41, 0], [1.18, 0.03, 1.18])]
    return pieces


def jersey_barrier():
    return [solid("Base", "concrete", [0, 0.25, 0], [2.0, 0.5, 0.65]), solid("Top", "concrete", [0, 0.7, 0], [2.0, 0.4, 0.35])]


def container(material="level_container_red", doors=True, ribs=True):
    pieces = [solid("Box", material, [0, 1.3, 0], [2.44, 2.6, 6.06])]
    for i, z in enumerate((-2.4, -0.8, 0.8, 2.4) if ribs else ()):
        pieces.append(visual(f"Rib{i + 1}", material, [0, 1.3, z], [2.5, 2.5, 0.12]))
    if doors:
        pieces += [visual("DoorBarL", "level_steel_dark", [-0.55, 1.3, 3.05], [0.06, 2.4, 0.06]),
                   visual("DoorBarR", "level_steel_dark", [0.55, 1.3, 3.05], [0.06, 2.4, 0.06])]
    return pieces


def container_stack(materials=("level_container_red", "level_container_blue"), ribs=True):
    pieces = []
    for level, m in enumerate(materials):
        for p in container(m, doors=level == 0 and ribs, ribs=ribs):
            p.name = f"L{level + 1}{p.name}"
            p.pos[1] += level * 2.6
            pieces.append(p)
    return pieces


def car(material="level_car_red", burnt=False):
    body = "level_car_burnt" if burnt else material
    glass = "level_tyre" if burnt else "level_glass"
    pieces = [visual("Body", body, [0, 0.62, 0], [1.8, 0.62, 4.2]),
              visual("Cabin", glass, [0, 1.2, -0.2], [1.6, 0.56, 2.2]),
              visual("Roof", body, [0, 1.5, -0.25], [1.62, 0.06, 1.9]),
              visual("Bumper", "level_steel_dark", [0, 0.45, 2.12], [1.82, 0.2, 0.06]),
              visual("LampL", "level_lamp", [-0.62, 0.75, 2.11], [0.3, 0.12, 0.02]),
              visual("LampR", "level_lamp", [0.62, 0.75, 2.11], [0.3, 0.12, 0.02]),
              blocker("Block", [0, 0.78, 0], [1.84, 1.46, 4.24])]
    for name, x, z in (("WheelFL", -0.82, 1.35), ("WheelFR", 0.82, 1.35), ("WheelBL", -0.82, -1.35), ("WheelBR", 0.82, -1.35)):
        pieces.append(wheel(name, [x, 0.34, z]))
    return pieces


def truck(material="level_car_olive", covered=True):
    pieces = [visual("Chassis", "level_steel_dark", [0, 0.75, 0], [2.2, 0.3, 7.0]),
              visual("Cab", material, [0, 1.55, 2.6], [2.3, 1.9, 1.8]),
              visual("Windscreen", "level_glass", [0, 2.0, 3.51], [2.0, 0.7, 0.02]),
              visual("Bed", material, [0, 1.25, -1.0], [2.3, 0.7, 4.8]),
              blocker("CabBlock", [0, 1.3, 2.6], [2.3, 2.6, 1.8]),
              blocker("BedBlock", [0, 0.8, -1.0], [2.3, 1.6, 4.8])]
    if covered:
        pieces += [visual("Tarp", "level_canvas_olive", [0, 2.35, -1.0], [2.3, 1.5, 4.8]),
                   blocker("TarpBlock", [0, 2.35, -1.0], [2.3, 1.5, 4.8])]
    for name, x, z in (("WheelFL", -1.0, 2.5), ("WheelFR", 1.0, 2.5), ("WheelML", -1.0, -1.0),
                       ("WheelMR", 1.0, -1.0), ("WheelBL", -1.0, -2.5), ("WheelBR", 1.0, -2.5)):
        pieces.append(wheel(name, [x, 0.5, z], 1.0, 0.4))
    return pieces


def bus(burnt=False):
    body = "level_car_burnt" if burnt else "level_paint_yellow"
    pieces = [visual("Body", body, [0, 1.75, 0], [2.5, 2.5, 11.0]),
              visual("WindowsL", "level_glass", [-1.26, 2.2, 0], [0.02, 0.9, 9.8]),
              visual("WindowsR", "level_glass", [1.26, 2.2, 0], [0.02, 0.9, 9.8]),
              visual("Front", "level_glass", [0, 2.2, 5.51], [2.2, 1.2, 0.02]),
              blocker("Block", [0, 1.6, 0], [2.5, 3.2, 11.0])]
    for name, x, z in (("WheelFL", -1.1, 3.8), ("WheelFR", 1.1, 3.8), ("WheelBL", -1.1, -3.6), ("WheelBR", 1.1, -3.6)):
        pieces.append(wheel(name, [x, 0.5, z], 1.0, 0.35))
    return pieces


def forklift():
    return [visual("Body", "level_paint_yellow", [0, 0.7, 0], [1.2, 0.9, 2.0]),
            visual("Guard", "level_steel_dark", [0, 1.75, -0.2], [1.1, 0.06, 1.3]),
            visual("PostL", "level_steel_dark", [-0.5, 1.4, 0.3], [0.06, 1.2, 0.06]),
            visual("PostR", "level_steel_dark", [0.5, 1.4, 0.3], [0.06, 1.2, 0.06]),
            visual("Mast", "level_steel_dark", [0, 1.3, 1.1], [0.9, 2.6, 0.12]),
            visual("ForkL", "level_steel_dark", [-0.3, 0.1, 1.7], [0.12, 0.06, 1.1]),
            visual("ForkR", "level_steel_dark", [0.3, 0.1, 1.7], [0.12, 0.06, 1.1]),
            wheel("WheelFL", [-0.55, 0.3, 0.6], 0.6, 0.25), wheel("WheelFR", [0.55, 0.3, 0.6], 0.6, 0.25),
            wheel("WheelBL", [-0.55, 0.3, -0.6], 0.6, 0.25), wheel("WheelBR", [0.55, 0.3, -0.6], 0.6, 0.25),
            blocker("Block", [0, 1.05, 0.3], [1.25, 2.1, 2.6])]


def lamp_post(height=5.0):
    return [cylinder("Pole", "level_steel_dark", [0, height / 2, 0], 0.16, height),
            visual("Arm", "level_steel_dark", [0, height - 0.1, 0.6], [0.1, 0.1, 1.2]),
            visual("Lamp", "level_lamp", [0, height - 0.2, 1.1], [0.35, 0.12, 0.5]),
            blocker("Block", [0, height / 2, 0], [0.2, height, 0.2])]


def flood_tower(height=9.0):
    return [visual("Mast", "level_steel_dark", [0, height / 2, 0], [0.3, height, 0.3]),
            visual("Frame", "level_steel_dark", [0, height, 0], [2.0, 0.15, 0.3]),
            visual("LampA", "level_lamp", [-0.6, height + 0.3, 0.1], [0.5, 0.45, 0.15]),
            visual("LampB", "level_lamp", [0.0, height + 0.3, 0.1], [0.5, 0.45, 0.15]),
            visual("LampC", "level_lamp", [0.6, height + 0.3, 0.1], [0.5, 0.45, 0.15]),
            blocker("Block", [0, height / 2, 0], [0.3, height, 0.3])]


def tree(height=5.0, crown=3.0):
    return [cylinder("Trunk", "level_bark", [0, height * 0.35, 0], 0.35, height * 0.7),
            sphere("Crown", "level_foliage", [0, height * 0.75, 0], crown),
            sphere("Top", "level_foliage", [0.3, height * 0.95, -0.2], crown * 0.65),
            blocker("Block", [0, height * 0.35, 0], [0.4, height * 0.7, 0.4])]


def planter_tree():
    return [solid("Planter", "level_concrete_dark", [0, 0.35, 0], [1.8, 0.7, 1.8]),
            visual("Soil", "level_soil", [0, 0.71, 0], [1.6, 0.02, 1.6])] + [
        Piece(p.name, p.mesh, p.material, [p.pos[0], p.pos[1] + 0.7, p.pos[2]], p.scale, p.rot, p.collide, p.visible)
        for p in tree(4.2, 2.6)]


def hedge(length=6.0):
    return [solid("Box", "level_concrete_dark", [0, 0.3, 0], [length, 0.6, 1.0]),
            solid("Leaves", "level_foliage", [0, 1.15, 0], [length - 0.2, 1.1, 0.8])]


def bench():
    return [visual("Seat", "level_planks", [0, 0.45, 0], [1.8, 0.08, 0.45]),
            visual("Back", "level_planks", [0, 0.8, -0.2], [1.8, 0.4, 0.06]),
            visual("LegL", "level_steel_dark", [-0.75, 0.22, 0], [0.08, 0.45, 0.45]),
            visual("LegR", "level_steel_dark", [0.75, 0.22, 0], [0.08, 0.45, 0.45]),
            blocker("Block", [0, 0.5, -0.05], [1.8, 1.0, 0.5])]


def dumpster(material="level_container_green"):
    return [solid("Bin", material, [0, 0.65, 0], [1.9, 1.3, 1.1]),
            visual("Lid", "level_steel_dark", [0, 1.33, -0.05], [1.95, 0.06, 1.15], (8, 0, 0)),
            wheel("WheelL", [-0.8, 0.08, 0.4], 0.16, 0.08), wheel("WheelR", [0.8, 0.08, 0.4], 0.16, 0.08)]


def market_stall(canvas="level_canvas_red"):
    pieces = [solid("Counter", "level_planks", [0, 0.5, 0.4], [2.6, 1.0, 0.9]),
              visual("Canopy", canvas, [0, 2.35, 0], [2.9, 0.08, 2.2], (-8, 0, 0))]
    for name, x, z in (("PostFL", -1.3, 1.0), ("PostFR", 1.3, 1.0), ("PostBL", -1.3, -1.0), ("PostBR", 1.3, -1.0)):
        pieces.append(visual(name, "level_planks", [x, 1.15, z], [0.08, 2.3, 0.08]))
    for i, (x, colour) in enumerate(((-0.8, "level_car_red"), (0, "level_paint_yellow"), (0.8, "level_foliage"))):
        pieces.append(sphere(f"Produce{i + 1}", colour, [x, 1.08, 0.4], 0.45))
    return pieces


def fountain():
    return [cylinder("Basin", "concrete", [0, 0.4, 0], 6.0, 0.8),
            cylinder("Water", "level_water", [0, 0.62, 0], 5.4, 0.4),
            cylinder("Column", "level_concrete_dark", [0, 1.4, 0], 0.6, 2.0),
            cylinder("Bowl", "concrete", [0, 2.3, 0], 1.8, 0.3),
            blocker("Block", [0, 0.4, 0], [5.2, 0.8, 5.2]),
            blocker("BlockX", [0, 0.4, 0], [6.0, 0.8, 3.0]),
            blocker("BlockZ", [0, 0.4, 0], [3.0, 0.8, 6.0]),
            blocker("ColumnBlock", [0, 1.4, 0], [0.6, 2.0, 0.6])]


def water_tower():
    pieces = [cylinder("Tank", "metal", [0, 5.0, 0], 3.0, 2.4), cone("Cap", "metal", [0, 6.6, 0], 3.2, 0.8)]
    for i, (x, z) in enumerate(((-1, -1), (1, -1), (1, 1), (-1, 1))):
        pieces += [solid(f"Leg{i + 1}", "level_steel_dark", [x, 1.9, z], [0.18, 3.8, 0.18])]
    return pieces


def rack(length=8.0, levels=3):
    """A pallet rack: steel uprights, beams and loads; one collider for the whole run."""
    pieces, height = [], 1.5 * levels
    bays = int(length / 2.7)
    for i in range(bays + 1):
        x = -length / 2 + i * length / bays
        pieces.append(visual(f"Upright{i}", "level_paint_yellow" if i % 2 else "level_car_blue", [x, height / 2, 0], [0.1, height, 1.1]))
    for lv in range(levels):
        y = 0.1 + lv * 1.5
        pieces.append(visual(f"Beam{lv}", "level_container_orange", [0, y + 0.05, 0], [length, 0.1, 1.1]))
        for b in range(bays):
            x = -length / 2 + (b + 0.5) * length / bays
            load = ("crate", "level_canvas_olive", "level_car_white")[(b + lv) % 3]
            pieces.append(visual(f"Load{lv}_{b}", load, [x, y + 0.65, 0], [length / bays - 0.5, 1.1, 1.0]))
    pieces.append(blocker("Block", [0, height / 2, 0], [length, height, 1.2]))
    return pieces


def office(width=6.0, depth=4.0, height=3.0):
    t = 0.2
    return [solid("Back", "level_plaster_grey", [0, height / 2, -depth / 2], [width, height, t]),
            solid("Left", "level_plaster_grey", [-width / 2, height / 2, 0], [t, height, depth]),
            solid("Right", "level_plaster_grey", [width / 2, height / 2, 0], [t, height, depth]),
            solid("FrontLow", "level_plaster_grey", [0, 0.55, depth / 2], [width, 1.1, t]),
            visual("Glass", "level_glass", [0, 1.8, depth / 2], [width - 0.3, 1.4, 0.05]),
            solid("Lintel", "level_plaster_grey", [0, height - 0.25, depth / 2], [width, 0.5, t]),
            visual("Roof", "level_corrugated", [0, height + 0.05, 0], [width + 0.3, 0.1, depth + 0.3]),
            solid("Desk", "level_planks", [0, 0.4, -depth / 2 + 0.7], [2.0, 0.8, 0.8])]


def building(width, depth, height, material="level_plaster", door=True):
    """A block of a building seen from outside: walls, a band of windows per storey, a door."""
    pieces = [solid("Block", material, [0, height / 2, 0], [width, height, depth]),
              visual("Cornice", "level_concrete_dark", [0, height + 0.15, 0], [width + 0.3, 0.3, depth + 0.3])]
    storeys = int(height / 3.2)
    for s in range(storeys):
        y = 1.8 + s * 3.2
        if s == 0 and door:
            pieces.append(visual("Door", "level_door", [0, 1.1, depth / 2 + 0.02], [1.3, 2.2, 0.06]))
            continue
        pieces.append(visual(f"Windows{s}", "level_windows", [0, y, depth / 2 + 0.02], [width * 0.8, 1.3, 0.06]))
        pieces.append(visual(f"BackWindows{s}", "level_windows", [0, y, -depth / 2 - 0.02], [width * 0.8, 1.3, 0.06]))
    return pieces


def shed(width=10.0, depth=6.0, height=3.6, wall="wall", roof="level_corrugated_green"):
    """A barracks or a store: brick walls, a ridge roof, windows, a door facing +z."""
    half_roof = math.hypot(width / 2, 0.8) + 0.3
    tilt = math.degrees(math.atan2(0.8, width / 2))
    return [solid("Walls", wall, [0, height / 2, 0], [width, height, depth]),
            visual("RoofL", roof, [-width / 4, height + 0.4, 0], [half_roof, 0.12, depth + 0.6], (0, 0, tilt)),
            visual("RoofR", roof, [width / 4, height + 0.4, 0], [half_roof, 0.12, depth + 0.6], (0, 0, -tilt)),
            visual("Door", "level_door", [0, 1.05, depth / 2 + 0.02], [1.2, 2.1, 0.06]),
            visual("WindowL", "level_windows", [-width / 3, 1.9, depth / 2 + 0.02], [1.6, 1.0, 0.06]),
            visual("WindowR", "level_windows", [width / 3, 1.9, depth / 2 + 0.02], [1.6, 1.0, 0.06]),
            visual("Step", "level_concrete_dark", [0, 0.08, depth / 2 + 0.4], [2.0, 0.16, 0.8])]


def guard_tower(height=4.0):
    pieces = [solid("Deck", "level_planks", [0, height, 0], [3.0, 0.2, 3.0]),
              visual("Roof", "level_corrugated_green", [0, height + 2.5, 0], [3.4, 0.12, 3.4])]
    for i, (x, z) in enumerate(((-1.3, -1.3), (1.3, -1.3), (1.3, 1.3), (-1.3, 1.3))):
        pieces += [solid(f"Leg{i + 1}", "level_planks", [x, height / 2, z], [0.22, height, 0.22]),
                   visual(f"Post{i + 1}", "level_planks", [x, height + 1.3, z], [0.12, 2.4, 0.12])]
    for name, pos, size in (("WallN", [0, height + 0.55, 1.45], [3.0, 0.9, 0.1]), ("WallS", [0, height + 0.55, -1.45], [3.0, 0.9, 0.1]),
                            ("WallE", [1.45, height + 0.55, 0], [0.1, 0.9, 3.0]), ("WallW", [-1.45, height + 0.55, 0], [0.1, 0.9, 3.0])):
        pieces.append(solid(name, "level_sandbag", pos, size))
    return pieces


def fence(length=6.0, height=2.2, material="level_steel_dark"):
    """Chain-link on posts: see-through, so its collider stops bodies, not the eye's ray."""
    pieces = []
    posts = max(2, int(length / 2.5) + 1)
    for i in range(posts):
        x = -length / 2 + i * length / (posts - 1)
        pieces.append(visual(f"Post{i}", material, [x, height / 2, 0], [0.08, height, 0.08]))
    pieces += [visual("RailTop", material, [0, height - 0.05, 0], [length, 0.05, 0.05]),
               visual("RailLow", material, [0, 0.15, 0], [length, 0.05, 0.05]),
               visual("Wire", "level_steel_dark", [0, height / 2, 0], [length, 0.02, 0.02], (0, 0, 0)),
               blocker("Block", [0, height / 2 + 0.4, 0], [length, height + 0.8, 0.1], rays=False)]
    return pieces


def ac_unit():
    return [solid("Case", "metal", [0, 0.6, 0], [1.6, 1.2, 1.0]),
            cylinder("Fan", "level_steel_dark", [0, 1.22, 0], 0.8, 0.05),
            visual("Duct", "metal", [0, 0.3, -0.9], [0.5, 0.5, 0.8])]


def roof_tank():
    pieces = [cylinder("Tank", "level_rust", [0, 2.7, 0], 2.6, 2.2), cone("Cap", "level_steel_dark", [0, 4.1, 0], 2.8, 0.6),
              solid("Stand", "level_steel_dark", [0, 0.8, 0], [2.0, 1.6, 2.0])]
    return pieces


def stair_house():
    return [solid("Walls", "level_plaster_grey", [0, 1.4, 0], [3.0, 2.8, 3.0]),
            visual("Roof", "level_concrete_dark", [0, 2.85, 0], [3.3, 0.1, 3.3]),
            visual("Door", "level_door", [0, 1.05, 1.52], [1.0, 2.1, 0.05])]


def skylight():
    return [solid("Curb", "level_concrete_dark", [0, 0.25, 0], [2.4, 0.5, 1.6]),
            visual("Glass", "level_glass", [0, 0.6, 0], [2.2, 0.3, 1.4], (12, 0, 0))]


def dish():
    return [visual("Mount", "level_steel_dark", [0, 0.6, 0], [0.12, 1.2, 0.12]),
            cone("Dish", "level_paint_white", [0, 1.3, 0.15], 1.2, 0.3, (-60, 0, 0)),
            blocker("Block", [0, 0.6, 0], [0.3, 1.2, 0.3])]


def solar_row(length=6.0):
    return [visual("Panel", "level_glass", [0, 0.8, 0], [length, 0.06, 1.6], (-25, 0, 0)),
            visual("Frame", "level_steel_dark", [0, 0.4, 0], [length, 0.8, 0.1]),
            blocker("Block", [0, 0.6, 0], [length, 1.2, 1.4])]


def billboard():
    return [visual("Board", "level_canvas_blue", [0, 4.0, 0], [6.0, 2.8, 0.15]),
            visual("LegL", "level_steel_dark", [-2.2, 1.5, -0.2], [0.2, 3.0, 0.2]),
            visual("LegR", "level_steel_dark", [2.2, 1.5, -0.2], [0.2, 3.0, 0.2]),
            blocker("LegLBlock", [-2.2, 1.5, -0.2], [0.2, 3.0, 0.2]),
            blocker("LegRBlock", [2.2, 1.5, -0.2], [0.2, 3.0, 0.2]),
            blocker("BoardBlock", [0, 4.0, 0], [6.0, 2.8, 0.15])]


def bus_shelter():
    return [visual("Roof", "level_steel_dark", [0, 2.45, 0], [3.2, 0.1, 1.4]),
            visual("Back", "level_glass", [0, 1.3, -0.6], [3.0, 2.2, 0.05]),
            visual("PostL", "level_steel_dark", [-1.5, 1.2, 0.6], [0.08, 2.4, 0.08]),
            visual("PostR", "level_steel_dark", [1.5, 1.2, 0.6], [0.08, 2.4, 0.08]),
            solid("Bench", "level_planks", [0, 0.25, -0.35], [2.4, 0.5, 0.45]),
            blocker("BackBlock", [0, 1.3, -0.6], [3.0, 2.4, 0.1])]


def traffic_light():
    return [cylinder("Pole", "level_steel_dark", [0, 1.8, 0], 0.14, 3.6),
            visual("Head", "level_tyre", [0, 3.3, 0.12], [0.3, 0.8, 0.25]),
            sphere("Red", "level_car_red", [0, 3.55, 0.25], 0.16),
            blocker("Block", [0, 1.8, 0], [0.18, 3.6, 0.18])]


def hydrant():
    return [cylinder("Body", "level_car_red", [0, 0.35, 0], 0.25, 0.7), sphere("Cap", "level_car_red", [0, 0.72, 0], 0.24)]


def bollard():
    return [cylinder("Post", "level_steel_dark", [0, 0.35, 0], 0.45, 0.7), sphere("Head", "level_steel_dark", [0, 0.72, 0], 0.5),
            blocker("Block", [0, 0.4, 0], [0.45, 0.8, 0.45])]


def cable_reel():
    return [cylinder("FlangeA", "level_planks", [-0.55, 0.9, 0], 1.8, 0.1, (0, 0, 90)),
            cylinder("FlangeB", "level_planks", [0.55, 0.9, 0], 1.8, 0.1, (0, 0, 90)),
            cylinder("Cable", "level_tyre", [0, 0.9, 0], 1.2, 1.0, (0, 0, 90)),
            blocker("Block", [0, 0.9, 0], [1.2, 1.8, 1.6])]


def gantry_crane(span=14.0, height=14.0):
    pieces = []
    for side, x in (("W", -span / 2), ("E", span / 2)):
        for end, z in (("S", -3.0), ("N", 3.0)):
            pieces.append(solid(f"Leg{side}{end}", "level_paint_yellow", [x, height / 2, z], [0.8, height, 0.8]))
        pieces.append(visual(f"Sill{side}", "level_paint_yellow", [x, 0.5, 0], [1.0, 1.0, 7.0]))
        pieces.append(blocker(f"Sill{side}Block", [x, 0.5, 0], [1.0, 1.0, 7.0]))
    pieces += [visual("GirderS", "level_paint_yellow", [0, height, -3.0], [span + 1.0, 1.2, 0.9]),
               visual("GirderN", "level_paint_yellow", [0, height, 3.0], [span + 1.0, 1.2, 0.9]),
               visual("Trolley", "level_hazard", [1.5, height - 0.9, 0], [2.5, 1.2, 6.0]),
               visual("Cable", "level_steel_dark", [1.5, height - 5.0, 0], [0.06, 7.0, 0.06]),
               visual("Spreader", "level_paint_yellow", [1.5, height - 8.6, 0], [2.4, 0.3, 6.0])]
    return pieces


def ship():
    return [solid("Hull", "level_container_blue", [0, 1.5, 0], [60.0, 9.0, 10.0]),
            visual("Waterline", "level_car_red", [0, -2.7, 0], [60.2, 1.2, 10.2]),
            visual("Deck", "level_concrete_dark", [0, 6.05, 0], [59.0, 0.1, 9.4]),
            visual("Bridge", "level_paint_white", [22.0, 9.5, 0], [8.0, 7.0, 8.0]),
            visual("BridgeWindows", "level_windows", [22.0, 11.5, -4.02], [7.0, 1.2, 0.05]),
            cylinder("Funnel", "level_car_red", [24.0, 15.0, 0], 2.4, 4.0),
            visual("Cargo1", "level_container_orange", [-18.0, 7.4, 0], [6.0, 2.6, 7.5]),
            visual("Cargo2", "level_container_green", [-8.0, 7.4, 0], [6.0, 2.6, 7.5]),
            visual("Cargo3", "level_container_red", [2.0, 7.4, 0], [6.0, 2.6, 7.5])]


def arcade(length=20.0, depth=3.0, height=4.0, material="level_plaster"):
    """A colonnade along a wall: columns in front, a roof above the walk."""
    pieces = [visual("Roof", material, [0, height + 0.3, 0], [length, 0.6, depth + 0.4])]
    columns = int(length / 4) + 1
    for i in range(columns):
        x = -length / 2 + i * length / (columns - 1)
        pieces += [cylinder(f"Column{i}", "concrete", [x, height / 2, depth / 2], 0.5, height),
                   blocker(f"Column{i}Block", [x, height / 2, depth / 2], [0.5, height, 0.5])]
    return pieces


def helipad():
    pieces = [cylinder("Pad", "level_concrete_dark", [0, 0.025, 0], 9.0, 0.05)]
    for name, pos, size in (("HLeft", [-1.2, 0.06, 0], [0.4, 0.02, 3.2]), ("HRight", [1.2, 0.06, 0], [0.4, 0.02, 3.2]),
                            ("HBar", [0, 0.06, 0], [2.0, 0.02, 0.4])):
        pieces.append(visual(name, "level_paint_white", pos, size))
    return pieces


def flag_pole(cloth="level_canvas_olive"):
    return [cylinder("Pole", "level_steel_dark", [0, 4.0, 0], 0.12, 8.0),
            visual("Flag", cloth, [0.75, 7.3, 0], [1.4, 0.9, 0.02]),
            solid("Base", "level_concrete_dark", [0, 0.2, 0], [1.0, 0.4, 1.0])]


def t_walls(count=8, band=None):
    """Concrete T-walls shoulder to shoulder on one footing: a blast screen taller than a man, so
    nobody sees over it from the ground or from a low roof; one collider for the slabs. A `band`
    of paint runs along the back."""
    pieces = [visual(f"Slab{i + 1}", "concrete", [(i - (count - 1) / 2) * 1.5, 1.75, 0], [1.46, 3.0, 0.3]) for i in range(count)]
    length = count * 1.5
    if band:
        pieces.append(visual("Band", band, [0, 2.2, -0.16], [length - 0.1, 0.4, 0.02]))
    return pieces + [solid("Footing", "level_concrete_dark", [0, 0.25, 0], [length, 0.5, 1.2]),
                     blocker("SlabBlock", [0, 1.75, 0], [length, 3.0, 0.3])]


def loading_dock(width=8.0, depth=10.0, height=2.0):
    """A raised concrete deck with a hazard band round its lip and rubber bumpers on its long sides."""
    pieces = [solid("Deck", "level_concrete_dark", [0, height / 2, 0], [width, height, depth]),
              visual("Lip", "level_hazard", [0, height - 0.15, 0], [width + 0.04, 0.2, depth + 0.04])]
    for side, x in (("W", -1), ("E", 1)):
        for i, z in enumerate((-depth / 3, 0, depth / 3)):
            pieces.append(visual(f"Bumper{side}{i}", "level_tyre", [x * (width / 2 + 0.08), height - 0.55, z], [0.16, 0.5, 0.4]))
    return pieces


PROPS = {f.__name__: f for f in (
    barrel, barrels, crate_stack, pallet, sandbag_wall, sandbag_nest, hesco, jersey_barrier, container, container_stack,
    car, truck, bus, forklift, lamp_post, flood_tower, tree, planter_tree, hedge, bench, dumpster, market_stall, fountain,
    water_tower, rack, office, building, shed, guard_tower, fence, ac_unit, roof_tank, stair_house, skylight, dish,
    solar_row, billboard, bus_shelter, traffic_light, hydrant, bollard, cable_reel, gantry_crane, ship, arcade,
    helipad, flag_pole, t_walls, loading_dock)}

# ---------------------------------------------------------------------------------------------
# A scenery: its objects and the colliders the checks need.


class Box:
    """A collider in the scenery's frame: centre, rotation matrix and half sizes."""

    def __init__(self, centre, rotation, half):
        self.centre, self.rotation, self.half = centre, rotation, half

    def local(self, p):
        d = [p[i] - self.centre[i] for i in range(3)]
        return [sum(self.rotation[k][i] * d[k] for k in range(3)) for i in range(3)]  # transpose

    def contains(self, p, margin):
        q = self.local(p)
        return all(abs(q[i]) <= self.half[i] + margin[i] for i in range(3))

    def cuts(self, a, b):
        """Whether the segment a-b passes through the box (slabs in the box's frame)."""
        la, lb = self.local(a), self.local(b)
        t0, t1 = 0.0, 1.0
        for i in range(3):
            d = lb[i] - la[i]
            if abs(d) < 1e-9:
                if abs(la[i]) > self.half[i]:
                    return False
                continue
            ta, tb = (-self.half[i] - la[i]) / d, (self.half[i] - la[i]) / d
            t0, t1 = max(t0, min(ta, tb)), min(t1, max(ta, tb))
            if t0 > t1:
                return False
        return True


class Marker:
    def __init__(self, name, position, yaw):
        self.name, self.position, self.yaw = name, position, yaw


class Scenery:
    def __init__(self, name, centre=(0, 0)):
        self.name, self.centre = name, centre
        self.groups = {"Ground": [], "Bounds": [], "Props": [], "Spawns": []}
        self.boxes = []
        self.players, self.allies, self.enemies = [], [], []
        # Where a man on the high ground stands: no spawn may be in his sight (checked, not written).
        self.lookouts = []
        self.names = set()

    def path(self, group, name):
        return f"Environment/{self.name}/{group}/{name}"

    def place(self, group, name, pieces, at, yaw=0.0, y=0.0):
        assert (group, name) not in self.names, f"{self.name}: two objects called {group}/{name}"
        self.names.add((group, name))
        position = [at[0], y, at[1]]
        frame = rot_y(yaw)
        children = []
        for p in pieces:
            children.append(self.piece_object(p))
            if p.collide and (p.layer is None or p.layer != IGNORE_RAYCAST_LAYER):
                centre = [position[i] + apply(frame, p.pos)[i] for i in range(3)]
                self.boxes.append(Box(centre, mul(frame, euler(p.rot)), [abs(s) / 2 for s in p.scale]))
        o = {"name": name, "position": r(position)}
        if yaw:
            o["rotation"] = r([0, yaw, 0])
        o["children"] = children
        self.groups[group].append(o)

    @staticmethod
    def piece_object(p):
        o = {"name": p.name, "position": r(p.pos)}
        if any(p.rot):
            o["rotation"] = r(p.rot)
        o["scale"] = r(p.scale)
        if p.layer is not None:
            o["layer"] = p.layer
        behaviours = []
        if p.collide:
            behaviours.append({"class": "BoxCollider"})
        if p.visible:
            behaviours.append({"class": "MeshRenderer", "mesh": p.mesh, "material": p.material, "static": True,
                               **({"bakeDetail": False} if p.far else {})})
        o["behaviours"] = behaviours
        return o

    def floor(self, name, material, x0, z0, x1, z1, top=0.0, tile=6.0, thickness=0.5, walkable=True, lift=0.001,
              far=False):
        """Ground: one collider (none for paint or a view far below), drawn in tiles so its texture
        keeps a human scale."""
        nx, nz = max(1, round((x1 - x0) / tile)), max(1, round((z1 - z0) / tile))
        w, d = (x1 - x0) / nx, (z1 - z0) / nz
        pieces = [blocker("Block", [0, -thickness / 2, 0], [x1 - x0, thickness, z1 - z0])] if walkable else []
        for i in range(nx):
            for j in range(nz):
                pieces.append(visual(f"Tile{i}_{j}", material, [x0 + (i + 0.5) * w - (x0 + x1) / 2, lift,
                                                               z0 + (j + 0.5) * d - (z0 + z1) / 2], [w / 10, 1, d / 10], mesh="plane",
                                     far=far))
        self.place("Ground", name, pieces, ((x0 + x1) / 2, (z0 + z1) / 2), y=top)

    def wall(self, name, material, a, b, height=3.2, thickness=0.5, segment=4.0, y=0.0, gaps=(), guard=0.0):
        """A wall from a to b in segments (pillars between them); `gaps` are (from, to) runs left
        open. A parapet gets a `guard`: a collider above it that only the player meets, so a jump
        cannot carry anyone off a roof."""
        length = math.dist(a, b)
        yaw = yaw_towards(a, b) - 90
        n = max(1, round(length / segment))
        pieces = []
        for i in range(n):
            s0, s1 = i * length / n, (i + 1) * length / n
            if any(g0 < s1 and s0 < g1 for g0, g1 in gaps):
                continue
            x = (s0 + s1) / 2 - length / 2
            pieces.append(solid(f"Panel{i}", material, [x, height / 2, 0], [s1 - s0, height, thickness]))
            pieces.append(visual(f"Pillar{i}", "level_concrete_dark", [s0 - length / 2, height / 2 + 0.1, 0],
                                 [0.6, height + 0.2, thickness + 0.2]))
            if guard:
                pieces.append(blocker(f"Guard{i}", [x, height + guard / 2, 0], [s1 - s0, guard, thickness], rays=False))
        self.place("Bounds", name, pieces, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), yaw, y)

    def drop(self, name, top, bottom):
        """A one-way link of the navmesh from a ledge at `top` down to `bottom`: agents jump off it
        instead of walking round to the ramp."""
        assert ("Props", name) not in self.names, f"{self.name}: two objects called Props/{name}"
        self.names.add(("Props", name))
        link = {"class": "NavLink", "end": self.path("Props", f"{name}/Landing"), "bidirectional": False}
        self.groups["Props"].append({"name": name, "position": r(top), "behaviours": [link],
                                     "children": [{"name": "Landing", "position": r([bottom[i] - top[i] for i in range(3)])}]})

    def props(self, rows, y=0.0):
        for row in rows:
            fn, name, at = row[0], row[1], row[2]
            yaw = row[3] if len(row) > 3 else 0.0
            kwargs = row[4] if len(row) > 4 else {}
            self.place("Props", name, PROPS[fn](**kwargs), at, yaw, y)

    def player(self, at, facing=None, y=0.0):
        yaw = yaw_towards(at, facing or self.centre)
        self.players.append(Marker(f"Player{len(self.players) + 1}", [at[0], y, at[1]], yaw))

    def ally(self, at, facing=None, y=0.0):
        yaw = yaw_towards(at, facing or self.centre)
        self.allies.append(Marker(f"Ally{len(self.allies) + 1}", [at[0], y, at[1]], yaw))

    def lookout(self, at, y):
        self.lookouts.append(Marker(f"Lookout{len(self.lookouts) + 1}", [at[0], y, at[1]], 0))

    def enemy(self, at, facing=None, y=0.0):
        yaw = yaw_towards(at, facing or self.centre)
        self.enemies.append(Marker(f"E{len(self.enemies) + 1:02}", [at[0], y, at[1]], yaw))

    def markers(self):
        return self.players + self.allies + self.enemies

    def check_markers(self):
        # Agents are 0.4 m round and 1.8 m tall: the marker's column must be free of colliders.
        faults = []
        for m in self.markers():
            column = [m.position[0], m.position[1] + 0.95, m.position[2]]
            if any(box.contains(column, [0.5, 0.85, 0.5]) for box in self.boxes):
                faults.append(f"{self.name}: marker {m.name} at {m.position} is inside a prop")
        assert not faults, "\n".join(faults)

    def clear_shot(self, enemy, player):
        eye = [enemy.position[0], enemy.position[1] + 1.6, enemy.position[2]]
        for height in (1.0, 1.6):
            target = [player.position[0], player.position[1] + height, player.position[2]]
            if not any(box.cuts(eye, target) for box in self.boxes):
                return True
        return False

    def part(self):
        markers = [{"name": m.name, "position": r(m.position), "rotation": r([0, m.yaw, 0])} for m in self.markers()]
        children = [{"name": g, "children": objs} for g, objs in self.groups.items() if g != "Spawns"]
        children.append({"name": "Spawns", "children": markers})
        return {"name": self.name, "active": False, "behaviours": [{"class": "NavSurface"}], "children": children}

    def marker_path(self, m):
        return self.path("Spawns", m.name)


def gate():
    """A closed steel gate in a gap of a wall, with the barrier arm before it."""
    return [solid("LeafL", "level_steel_dark", [-2.0, 1.7, 0], [4.0, 3.4, 0.15]),
            solid("LeafR", "level_steel_dark", [2.0, 1.7, 0], [4.0, 3.4, 0.15]),
            visual("Bars", "level_hazard", [0, 1.0, 0.1], [8.0, 0.3, 0.04]),
            visual("Booth", "level_plaster_grey", [5.2, 1.3, 1.6], [1.6, 2.6, 1.6]),
            blocker("BoothBlock", [5.2, 1.3, 1.6], [1.6, 2.6, 1.6]),
            visual("Arm", "level_hazard", [1.5, 1.0, 1.6], [6.0, 0.12, 0.12])]


def ramp(rise, run, width=2.0, thickness=0.3):
    """A plank walk from a roof down to a lower one, along +x, falling by `rise` over `run`, with
    rails the player cannot jump over."""
    length = math.hypot(rise, run) + 0.6
    slope = math.degrees(math.atan2(rise, run))
    up = [math.sin(math.radians(slope)), math.cos(math.radians(slope)), 0]
    mid = [run / 2, -rise / 2, 0]
    centre = [mid[i] - up[i] * thickness / 2 for i in range(3)]
    pieces = [solid("Walk", "level_planks", centre, [length, thickness, width], (0, 0, -slope))]
    for side, z in (("L", -width / 2), ("R", width / 2)):
        pieces.append(visual(f"Rail{side}", "level_steel_dark", [mid[0], mid[1] + 1.0, z], [length, 0.06, 0.06], (0, 0, -slope)))
        pieces.append(blocker(f"Guard{side}", [mid[0], mid[1] + 1.5, z + math.copysign(0.1, z)], [length, 3.0, 0.1], (0, 0, -slope), rays=False))
        for i, t in enumerate((0.15, 0.5, 0.85)):
            pieces.append(visual(f"Post{side}{i}", "level_steel_dark", [run * t, -rise * t + 0.5, z], [0.06, 1.0, 0.06]))
    return pieces


PROPS["gate"] = gate
PROPS["ramp"] = ramp

# ---------------------------------------------------------------------------------------------
# The sceneries. Rows of props are (kind, name, (x, z), yaw, arguments).


def compound():
    s = Scenery("Compound")
    s.floor("Yard", "path", -30, -30, 30, 30)
    s.floor("Road", "level_concrete_dark", -3, -30, 3, 4, walkable=False, lift=0.01)
    s.floor("Apron", "concrete", 2, 14, 14, 28, walkable=False, lift=0.01)
    for name, a, b, gaps in (("WallNorth", (-30, 30), (30, 30), ()), ("WallSouth", (30, -30), (-30, -30), ((26, 34),)),
                             ("WallEast", (30, 30), (30, -30), ()), ("WallWest", (-30, -30), (-30, 30), ())):
        s.wall(name, "concrete", a, b, height=3.6, thickness=0.6, gaps=gaps)
    s.props([
        ("gate", "Gate", (0, -30.1)),
        ("shed", "BarracksWest", (-19, 14), 90, {"width": 12, "depth": 6}),
        ("shed", "BarracksEast", (19, 14), -90, {"width": 12, "depth": 6}),
        ("shed", "Armory", (-19, -14), 90, {"width": 8, "depth": 6, "wall": "concrete", "roof": "level_corrugated"}),
        ("building", "CommandPost", (18, -15), -90, {"width": 8, "depth": 6, "height": 6.4, "material": "level_plaster_ochre"}),
        ("guard_tower", "TowerNorthEast", (26, 26)),
        ("guard_tower", "TowerSouthWest", (-26, -26)),
        ("water_tower", "WaterTower", (-25, 25)),
        ("helipad", "Helipad", (8, 21)),
        ("flag_pole", "Flag", (0, 9)),
        ("truck", "TruckGate", (7, -11), 8),
        ("truck", "TruckYard", (-8, 1), 90, {"covered": False}),
        ("car", "Jeep", (10, 4), 200, {"material": "level_car_olive"}),
        ("sandbag_nest", "NestNorth", (-5, 22)),
        ("sandbag_nest", "NestGate", (0, -21), 180),
        ("hesco", "HescoWest", (-7, -10), 0, {"count": 3}),
        ("hesco", "HescoEast", (12, -3), 90, {"count": 3}),
        ("hesco", "HescoNorth", (-12, 25), 0, {"count": 2}),
        ("barrels", "FuelDrums", (24, -2), 0, {"count": 6, "material": "mixed"}),
        ("barrels", "OilDrums", (-25, -1), 30, {"count": 4}),
        ("crate_stack", "AmmoCrates", (4, 3)),
        ("crate_stack", "SupplyCrates", (-10, 9), 40),
        ("crate_stack", "GateCrates", (13, -24), 10, {"layout": ((0, 0, 0), (1, 0, 0))}),
        ("pallet", "PalletA", (21, 5), 10),
        ("pallet", "PalletB", (22.5, 6.5), -5),
        ("jersey_barrier", "BarrierWest", (-6, -26), 0),
        ("jersey_barrier", "BarrierEast", (6, -26), 0),
        ("jersey_barrier", "BarrierMid", (-2, -4), 60),
        ("flood_tower", "FloodWest", (-27.5, 6), 90),
        ("flood_tower", "FloodEast", (27.5, -8), -90),
        ("container", "Store", (25, -23), 90, {"material": "level_container_green"}),
        ("sandbag_wall", "SandbagsYard", (14, 8), 100, {"length": 3.6}),
        ("sandbag_wall", "SandbagsArmory", (-12, -18), 90, {"length": 3.6}),
    ])
    for at, facing in (((0, -26), (0, 0)), ((-27, -8), (0, -8)), ((27, 10), (0, 10)), ((-8, 27), (-8, 0))):
        s.player(at, facing)
    for at in ((-5, 17.5), (8, 26), (16, 24), (26, 20), (-16, 24.5), (-26, 18), (0, 14), (14, 14), (-14, 14),
               (4, 8), (-4, 6), (-14, 2), (18, 0), (26, 6), (8, -4), (-20, -4), (-26, -16), (-12, -12), (-5, -14),
               (13, -7), (24, -12), (12, -18), (-24, 8), (20, -28.5)):
        s.enemy(at)
    return s


def warehouse():
    s = Scenery("Warehouse")
    s.floor("Floor", "level_floor", -28, -20, 28, 20)
    s.floor("Bay", "level_hazard", -6, -20, 6, -17.5, walkable=False, lift=0.01, tile=3)
    for name, a, b in (("WallNorth", (-28, 20), (28, 20)), ("WallSouth", (28, -20), (-28, -20)),
                       ("WallEast", (28, 20), (28, -20)), ("WallWest", (-28, -20), (-28, 20))):
        s.wall(name, "level_corrugated", a, b, height=7.0, thickness=0.4, segment=4.0)
    # Shutters of the loading bay, and the roof: trusses and sheets with gaps of daylight.
    shutters = [visual(f"Shutter{i}", "level_corrugated_green", [x, 2.2, 0], [4.0, 4.4, 0.1]) for i, x in enumerate((-12, -4, 4, 12))]
    shutters += [visual(f"Frame{i}", "level_hazard", [x, 4.55, 0], [4.4, 0.3, 0.15]) for i, x in enumerate((-12, -4, 4, 12))]
    s.place("Bounds", "LoadingBay", shutters, (0, -19.75))
    roof = [visual(f"Truss{i}", "level_steel_dark", [x, 7.2, 0], [0.3, 0.5, 40.0]) for i, x in enumerate(range(-24, 25, 8))]
    roof += [visual(f"Sheet{i}", "level_corrugated", [0, 7.6, z], [56.0, 0.1, 6.0]) for i, z in enumerate((-16, -5, 6, 17))]
    roof += [visual(f"Lamp{i}", "level_lamp", [x, 6.6, z], [1.2, 0.1, 0.4]) for i, (x, z) in
             enumerate(((-16, -8), (0, -8), (16, -8), (-16, 8), (0, 8), (16, 8)))]
    s.place("Bounds", "Roof", roof, (0, 0))
    s.props([
        ("rack", "RackWestA", (-16, 15), 0, {"length": 12}),
        ("rack", "RackWestB", (-16, 10), 0, {"length": 12}),
        ("rack", "RackWestC", (-16, 5), 0, {"length": 12}),
        ("rack", "RackEastA", (14, 15), 0, {"length": 12}),
        ("rack", "RackEastB", (14, 10), 0, {"length": 12, "levels": 2}),
        ("rack", "RackEastC", (14, 5), 0, {"length": 12}),
        ("office", "Office", (-22, -15), 0),
        ("container", "ContainerA", (17, -12), 90, {"material": "level_container_blue"}),
        ("container_stack", "ContainerStack", (20, -17), 90, {"materials": ("level_container_orange", "level_container_red")}),
        ("forklift", "Forklift", (3, 9), 200),
        ("pallet", "PalletA", (-4, 12), 0),
        ("pallet", "PalletB", (-2.5, 12.2), 8),
        ("pallet", "PalletC", (0, -6), 30),
        ("pallet", "PalletD", (6, -10), 0, {"load": False}),
        ("crate_stack", "CratesA", (-6, -4), 20),
        ("crate_stack", "CratesB", (8, 1), -10, {"layout": ((0, 0, 0), (1, 0, 0), (0, 0, 1), (0.5, 1, 0.5))}),
        ("crate_stack", "CratesC", (-10, -11), 0, {"layout": ((0, 0, 0), (0, 1, 0), (1.05, 0, 0))}),
        ("crate_stack", "CratesD", (24, 1), 0, {"layout": ((0, 0, 0), (0, 0, 1.05), (0, 1, 0.5))}),
        ("barrels", "Chemicals", (-25, 5), 0, {"count": 5, "material": "level_car_blue"}),
        ("barrels", "Drums", (9, -16), 0, {"count": 3}),
        ("dumpster", "Skip", (-25, -6), 90),
        ("truck", "Lorry", (-4, -13), 90, {"material": "level_car_white"}),
        ("sandbag_wall", "Sandbags", (3, 2), 0, {"length": 3.6, "rows": 3}),
        ("jersey_barrier", "Divider", (-12, 0), 0),
    ])
    for at, facing in (((0, -17), (0, 0)), ((-25.5, -1), (0, 0)), ((25.5, 10), (0, 10)), ((0, 17.5), (0, 0))):
        s.player(at, facing)
    for at in ((-16, 12.5), (-16, 7.5), (-16, 17.5), (14, 12.5), (14, 7.5), (14, 17.5), (-24, 12.5), (24, 7.5), (-8, 17.5),
               (6, 17.5), (-6, 8), (6, 5), (0, 0), (-10, 2), (12, -2), (-18, -3), (-22, -9), (-15, -15), (14, -7),
               (24, -8), (4, -16), (-2, -9), (20, -1.5), (-25.5, 17)):
        s.enemy(at)
    return s


def street():
    s = Scenery("Street")
    s.floor("Road", "level_asphalt", -5, -44, 5, 44)
    for side, x0, x1 in (("West", -8, -5), ("East", 5, 8)):
        s.floor(f"Sidewalk{side}", "level_sidewalk", x0, -44, x1, 44, top=0.15, tile=3)
    s.place("Ground", "Kerbs", [visual(f"Kerb{side}", "level_concrete_dark", [x, 0.075, 0], [0.2, 0.15, 88])
                                for side, x in (("West", -5.1), ("East", 5.1))], (0, 0))
    s.floor("AlleyWest", "level_cobble", -14, 2, -8, 8, top=0.15, tile=3)
    s.floor("AlleyEast", "level_cobble", 8, -18, 14, -12, top=0.15, tile=3)
    s.place("Ground", "Markings", [visual(f"Dash{i}", "level_paint_white", [0, 0.012, z], [0.15, 0.01, 2.0])
                                   for i, z in enumerate(range(-40, 41, 5))], (0, 0))
    # Facades: (name, side x, from z, to z, height, material).
    blocks = (("WestA", -1, -44, -26, 12.8, "level_plaster_ochre"), ("WestB", -1, -26, -10, 9.6, "level_plaster"),
              ("WestC", -1, -10, 2, 16.0, "level_plaster_grey"), ("WestD", -1, 8, 24, 12.8, "level_plaster_rose"),
              ("WestE", -1, 24, 44, 9.6, "wall"), ("EastA", 1, -44, -30, 9.6, "level_plaster_rose"),
              ("EastB", 1, -30, -18, 16.0, "level_plaster"), ("EastC", 1, -12, 6, 12.8, "level_plaster_ochre"),
              ("EastD", 1, 6, 26, 9.6, "level_plaster_grey"), ("EastE", 1, 26, 44, 16.0, "level_plaster"))
    for name, side, z0, z1, height, material in blocks:
        pieces = building(z1 - z0, 8, height, material)
        s.place("Bounds", name, pieces, (side * 12, (z0 + z1) / 2), -90 * side, 0.15)
    s.place("Bounds", "AlleyWestEnd", building(6, 4, 12.8, "wall", door=False), (-16, 5), 90, 0.15)
    s.place("Bounds", "AlleyEastEnd", building(6, 4, 9.6, "wall", door=False), (16, -15), -90, 0.15)
    for name, z, yaw in (("BarricadeNorth", 45.3, 90), ("BarricadeSouth", -45.3, 90)):
        pieces = []
        for i, x in enumerate((-6, 0, 6)):
            for p in container("level_container_" + ("red", "blue", "green")[i], doors=False, ribs=False):
                pieces.append(Piece(f"{p.name}{i}", p.mesh, p.material, [p.pos[0] + 0, p.pos[1], p.pos[2] + x], p.scale, p.rot, p.collide))
        s.place("Bounds", name, pieces, (0, z), yaw)
    s.props([
        ("bus", "Bus", (0, 39), 80, {"burnt": True}),
        ("jersey_barrier", "BarrierNorthA", (-3, 33), 10),
        ("jersey_barrier", "BarrierNorthB", (2.5, 32), -15),
        ("sandbag_nest", "Checkpoint", (0, -36), 0, {"width": 5}),
        ("jersey_barrier", "BarrierSouthA", (-3.5, -30), 0),
        ("jersey_barrier", "BarrierSouthB", (3.5, -29), 0),
        ("car", "CarA", (-3.6, -22), 0, {"material": "level_car_blue"}),
        ("car", "CarB", (3.6, -12), 180, {"material": "level_car_white"}),
        ("car", "CarC", (-3.6, -4), 0, {"material": "level_car_red"}),
        ("car", "Wreck", (1, 4), 35, {"burnt": True}),
        ("car", "CarD", (3.6, 14), 180, {"material": "level_car_red"}),
        ("car", "CarE", (-3.6, 22), 0, {"material": "level_car_white"}),
        ("truck", "VanNorth", (3.5, 26), 175, {"material": "level_car_white"}),
        ("sandbag_wall", "SandbagsMidWest", (-2.5, 10), 0, {"length": 4.5}),
        ("sandbag_wall", "SandbagsMidEast", (2, -17), 10, {"length": 3.6}),
        ("bus_shelter", "Shelter", (6.9, -6), -90),
        ("dumpster", "DumpsterWest", (-11, 6.5), 0),
        ("dumpster", "DumpsterEast", (11, -17), 180, {"material": "level_container_blue"}),
        ("barrels", "AlleyDrums", (-12.5, 3), 0, {"count": 3}),
        ("crate_stack", "AlleyCrates", (12, -13.5), 0, {"layout": ((0, 0, 0), (0, 1, 0))}),
        ("hydrant", "HydrantA", (-6, -14)), ("hydrant", "HydrantB", (6, 18)),
        ("traffic_light", "LightWest", (-6.5, -26)), ("traffic_light", "LightEast", (6.5, 30), 180),
        ("billboard", "Billboard", (12, -2), -90, {}),
    ])
    for i, z in enumerate(range(-38, 41, 12)):
        s.place("Props", f"LampWest{i}", lamp_post(), (-7.2, z), 90, 0.15)
        s.place("Props", f"LampEast{i}", lamp_post(), (7.2, z + 6), -90, 0.15)
    s.player((0, -40), (0, 0))
    s.player((-6.5, -33), (0, 0), 0.15)
    s.player((0, 30), (0, -40))
    s.player((6.5, 40), (0, 0), 0.15)
    for at, y in (((0, -20), 0), ((-2, -12), 0), ((-6.5, -18), 0.15), ((6.5, -22), 0.15), ((2, -6), 0), ((-6.5, -6), 0.15),
                  ((-2.5, 12), 0), ((3.5, 8), 0), ((-6.5, 14), 0.15), ((6.5, 10), 0.15), ((0, 18), 0), ((0.5, 20), 0),
                  ((-11, 4), 0.15), ((11, -15), 0.15), ((-6.5, 28), 0.15), ((6.5, 34), 0.15), ((0, 28), 0), ((-2, 35), 0),
                  ((-2, 1), 0), ((1.5, -24), 0), ((-6.5, 38), 0.15), ((2, 14), 0), ((-6.5, -28), 0.15), ((3, 36), 0)):
        s.enemy(at, (0, -40 if at[1] > 0 else 40), y)
    return s


def rooftop():
    s = Scenery("Rooftop", centre=(0, -4))
    s.floor("RoofWest", "level_gravel", -28, -24, -2, 16)
    s.floor("RoofEast", "level_gravel", 4, -24, 28, 16, top=-3)
    s.floor("RoofNorth", "level_gravel", -20, 30, 20, 44, top=2)
    s.floor("StreetBelow", "level_asphalt", -60, -50, 60, 70, top=-16, tile=12, walkable=False, far=True)
    # The buildings under the roofs, and the skyline around them.
    for name, x0, z0, x1, z1, top, material in (("BlockWest", -28, -24, -2, 16, 0, "level_plaster_ochre"),
                                                ("BlockEast", 4, -24, 28, 16, -3, "level_plaster_grey"),
                                                ("BlockNorth", -20, 30, 20, 44, 2, "wall")):
        height = top + 16
        pieces = [visual("Walls", material, [0, -height / 2, 0], [x1 - x0, height - 0.02, z1 - z0], far=True)]
        for i in range(int(height / 3.2) - 1):
            y = -2.2 - i * 3.2
            pieces += [visual(f"WindowsS{i}", "level_windows", [0, y, -(z1 - z0) / 2 - 0.02], [(x1 - x0) * 0.85, 1.2, 0.05], far=True),
                       visual(f"WindowsN{i}", "level_windows", [0, y, (z1 - z0) / 2 + 0.02], [(x1 - x0) * 0.85, 1.2, 0.05], far=True),
                       visual(f"WindowsE{i}", "level_windows", [(x1 - x0) / 2 + 0.02, y, 0], [0.05, 1.2, (z1 - z0) * 0.85], far=True),
                       visual(f"WindowsW{i}", "level_windows", [-(x1 - x0) / 2 - 0.02, y, 0], [0.05, 1.2, (z1 - z0) * 0.85], far=True)]
        s.place("Bounds", name, pieces, ((x0 + x1) / 2, (z0 + z1) / 2), 0, top)
    for i, (x, z, w, d, h, m) in enumerate(((-44, -10, 14, 30, 34, "level_plaster_grey"), (44, 0, 14, 40, 40, "level_plaster"),
                                            (-40, 40, 20, 14, 46, "wall"), (36, 46, 18, 16, 28, "level_plaster_rose"),
                                            (0, -44, 50, 12, 26, "level_plaster_ochre"), (-36, -40, 16, 16, 52, "level_plaster_grey"))):
        pieces = [visual("Tower", m, [0, h / 2, 0], [w, h, d], far=True)]
        for k in range(int(h / 4)):
            pieces.append(visual(f"Band{k}", "level_windows", [0, 2 + k * 4, 0], [w + 0.1, 1.4, d + 0.1], far=True))
        s.place("Bounds", f"Skyline{i + 1}", pieces, (x, z), 0, -16)
    # Parapets with guards; the ramps cross the gap between the west and east roofs.
    for name, a, b, y, gaps in (("ParapetWestS", (-28, -24), (-2, -24), 0, ()), ("ParapetWestN", (-2, 16), (-28, 16), 0, ()),
                                ("ParapetWestW", (-28, 16), (-28, -24), 0, ()),
                                ("ParapetWestE", (-2, -24), (-2, 16), 0, ((10.6, 13.4), (30.6, 33.4))),
                                ("ParapetEastS", (4, -24), (28, -24), -3, ()), ("ParapetEastN", (28, 16), (4, 16), -3, ()),
                                ("ParapetEastE", (28, -24), (28, 16), -3, ()),
                                ("ParapetEastW", (4, 16), (4, -24), -3, ((6.6, 9.4), (26.6, 29.4))),
                                ("ParapetNorthS", (20, 30), (-20, 30), 2, ()), ("ParapetNorthN", (-20, 44), (20, 44), 2, ()),
                                ("ParapetNorthE", (20, 44), (20, 30), 2, ()), ("ParapetNorthW", (-20, 30), (-20, 44), 2, ())):
        # The north roof's front parapet is low, so the men posted behind it show across the gap.
        height = 0.6 if name == "ParapetNorthS" else 1.1
        s.wall(name, "level_concrete_dark", a, b, height=height, thickness=0.3, segment=5.0, y=y, gaps=gaps, guard=2.4)
    s.place("Props", "RampSouth", ramp(3, 6, 2.4), (-2, -12))
    s.place("Props", "RampNorth", ramp(3, 6, 2.4), (-2, 8))
    s.props([
        ("stair_house", "StairsWest", (-23, 11)),
        ("ac_unit", "AirWestA", (-16, -18), 0), ("ac_unit", "AirWestB", (-13.5, -18), 0), ("ac_unit", "AirWestC", (-8, 4), 90),
        ("roof_tank", "TankWest", (-8, -17)),
        ("skylight", "SkylightWestA", (-18, -4)), ("skylight", "SkylightWestB", (-18, 2)),
        ("dish", "DishWest", (-25, -2), 60),
        ("solar_row", "SolarWest", (-14, 11)),
        ("crate_stack", "CratesWest", (-6, -4), 15),
        ("barrels", "DrumsWest", (-25.5, -21), 0, {"count": 3}),
        ("sandbag_wall", "SandbagsWest", (-6, -10), 90, {"length": 3.6}),
        ("pallet", "PalletWest", (-22, 5), 20),
    ], 0)
    s.props([
        ("stair_house", "StairsEast", (23, 11), 180),
        ("ac_unit", "AirEastA", (12, -18), 90), ("ac_unit", "AirEastB", (12, -14), 90), ("ac_unit", "AirEastC", (21, 1), 0),
        ("roof_tank", "TankEast", (22, -16)),
        ("billboard", "Billboard", (16, 13), 0),
        ("skylight", "SkylightEast", (14, -4), 90),
        ("solar_row", "SolarEast", (18, -8), 0, {"length": 5}),
        ("crate_stack", "CratesEast", (9, 4), -20),
        ("dish", "DishEast", (26, -22), 300),
        ("sandbag_wall", "SandbagsEast", (8, -6), 90, {"length": 3.6}),
    ], -3)
    s.props([
        ("ac_unit", "AirNorthA", (-12, 38), 0), ("ac_unit", "AirNorthB", (-9, 38), 0),
        ("roof_tank", "TankNorth", (12, 39)),
        ("solar_row", "SolarNorth", (0, 40), 0, {"length": 8}),
        ("sandbag_wall", "SandbagsNorthA", (-4, 32.5), 0, {"length": 3.6}),
        ("sandbag_wall", "SandbagsNorthB", (6, 32.5), 0, {"length": 3.6}),
        ("crate_stack", "CratesNorth", (-17, 33), 0, {"layout": ((0, 0, 0), (1, 0, 0))}),
    ], 2)
    s.player((-24, -20), (0, 8))
    s.player((-24, 7), (10, 0))
    s.player((24, -20), (-10, 0), -3)
    s.player((-12, -8), (20, 30))
    for at, y in (((8, -20), -3), ((16, -20), -3), ((24, -6), -3), ((18, 4), -3), ((10, 10), -3), ((24, 6), -3),
                  ((7, -10), -3), ((14, -10), -3), ((-14, 14), 0), ((-4, 13), 0), ((-10, -2), 0), ((-20, -12), 0),
                  ((-12, 34), 2), ((-4, 34), 2), ((6, 34), 2), ((16, 33), 2), ((-16, 36), 2), ((4, 36), 2),
                  ((-8, 33.5), 2), ((14, 36), 2), ((-4, -21), 0), ((-24, 14), 0), ((26, -1), -3), ((10, 0), -3)):
        s.enemy(at, (-16, -8), y)
    return s


def courtyard():
    s = Scenery("Courtyard")
    s.floor("Paving", "level_cobble", -20, -20, 20, 20, tile=4)
    s.floor("Square", "level_tiles", -8, -8, 8, 8, walkable=False, lift=0.01, tile=4)
    for name, at, yaw, width in (("North", (0, 23), 180, 46), ("South", (0, -23), 0, 46), ("East", (23, 0), -90, 40), ("West", (-23, 0), 90, 40)):
        s.place("Bounds", f"Block{name}", building(width, 6, 9.6, ("level_plaster", "level_plaster_ochre", "level_plaster_rose",
                                                                        "level_plaster_grey")[len(s.groups["Bounds"]) % 4]), at, yaw)
    s.props([
        ("arcade", "ArcadeNorth", (0, 18.4), 180, {"length": 36, "depth": 3.2}),
        ("arcade", "ArcadeWest", (-18.4, 0), 90, {"length": 28, "depth": 3.2, "material": "level_plaster_ochre"}),
        ("fountain", "Fountain", (0, 0)),
        ("planter_tree", "TreeNE", (10, 10)), ("planter_tree", "TreeNW", (-10, 10)),
        ("planter_tree", "TreeSE", (10, -10)), ("planter_tree", "TreeSW", (-10, -10)),
        ("bench", "BenchN", (0, 5.5), 180), ("bench", "BenchS", (0, -5.5)),
        ("bench", "BenchE", (5.5, 0), -90), ("bench", "BenchW", (-5.5, 0), 90),
        ("market_stall", "StallA", (-12, -2), 90, {"canvas": "level_canvas_red"}),
        ("market_stall", "StallB", (-12, 3.5), 90, {"canvas": "level_canvas_blue"}),
        ("market_stall", "StallC", (4, -15), 0, {"canvas": "level_canvas_olive"}),
        ("market_stall", "StallD", (-3, -15), 0, {"canvas": "level_canvas_red"}),
        ("car", "Van", (14, 13), 30, {"material": "level_car_white"}),
        ("car", "Wreck", (15, -4), 170, {"burnt": True}),
        ("dumpster", "Dumpster", (17, -17), 0),
        ("barrels", "Drums", (-17, -16), 0, {"count": 4}),
        ("crate_stack", "Crates", (8, -16), 10),
        ("crate_stack", "StallCrates", (-15.5, 7.5), 0, {"layout": ((0, 0, 0), (0, 0, 1), (0, 1, 0.5))}),
        ("sandbag_wall", "Sandbags", (14, 4), 90, {"length": 3.6}),
        ("hedge", "HedgeNorth", (0, 11)), ("hedge", "HedgeSouth", (0, -11)), ("hedge", "HedgeEast", (11, 0), 90),
        ("lamp_post", "LampA", (7, 7), 225, {"height": 4}), ("lamp_post", "LampB", (-7, -7), 45, {"height": 4}),
    ])
    for at, facing in (((0, -18), (0, 0)), ((-18.5, 16), (0, 0)), ((18, 2), (0, 2)), ((-4, 16), (0, 0))):
        s.player(at, facing)
    for at in ((0, 18.5), (-10, 18), (10, 18), (16, 18.5), (-18.5, 8), (-18.5, -6), (-18.5, -14), (-16, 14), (-8, -3),
               (8, 3), (-4, 9), (4, -9), (-13, -10), (13, 8), (18, -10), (9, -12.5), (-6, -18.5), (4, -18.5), (13.5, -13),
               (-14.5, -18.5), (18.5, 12), (0, 13.5), (-12, 13), (17, -1.5)):
        s.enemy(at)
    return s


def dockyard():
    s = Scenery("Dockyard")
    s.floor("Quay", "level_floor", -35, -24, 35, 22)
    s.floor("Lane", "level_asphalt", -35, -8, 35, -4, walkable=False, lift=0.01)
    s.floor("Water", "level_water", -60, 22, 60, 50, top=-1.6, tile=12, walkable=False)
    s.place("Ground", "QuayEdge", [visual("Kerb", "level_hazard", [0, 0.15, 0], [70, 0.3, 0.4]),
                                   blocker("Guard", [0, 1.75, 0.1], [70, 3.5, 0.2], rays=False)], (0, 21.8))
    s.place("Bounds", "Ship", ship(), (2, 31))
    for i, x in enumerate(range(-30, 31, 6)):
        s.place("Bounds", f"Fence{i}", fence(6.0, 2.6), (x, -24))
    s.place("Bounds", "Shed", building(50, 8, 9.6, "level_corrugated", door=False), (0, -30), 0)
    colours = ("level_container_red", "level_container_blue", "level_container_green", "level_container_orange")
    for side, x in (("West", -33.8), ("East", 33.8)):
        for i, z in enumerate(range(-21, 22, 6)):
            stack = tuple(colours[(i + k + (side == "East")) % 4] for k in range(2 + (i % 2)))
            s.place("Bounds", f"Stack{side}{i}", container_stack(stack, ribs=False), (x, z + 0.5))
    s.props([
        ("container_stack", "RowA1", (-22, 12), 90, {"materials": ("level_container_red", "level_container_blue")}),
        ("container", "RowA2", (-14, 12), 90, {"material": "level_container_green"}),
        ("container_stack", "RowA3", (4, 12), 90, {"materials": ("level_container_orange", "level_container_orange", "level_container_red")}),
        ("container", "RowA4", (20, 12), 90, {"material": "level_container_blue"}),
        ("container", "RowB1", (-24, 1), 90, {"material": "level_container_orange"}),
        ("container_stack", "RowB2", (-8, 1), 90, {"materials": ("level_container_blue", "level_container_green")}),
        ("container", "RowB3", (0, 1.5), 80, {"material": "level_container_red"}),
        ("container_stack", "RowB4", (16, 1), 90, {"materials": ("level_container_green", "level_container_red")}),
        ("container", "RowC1", (-18, -14), 90, {"material": "level_container_blue"}),
        ("container_stack", "RowC2", (-4, -14), 90, {"materials": ("level_container_red", "level_container_orange")}),
        ("container", "RowC3", (12, -14), 90, {"material": "level_container_green"}),
        ("container", "RowC4", (22, -16), 75, {"material": "level_container_orange"}),
        ("gantry_crane", "Crane", (26, 6), 0, {"span": 10}),
        ("forklift", "Forklift", (-12, -4), 120),
        ("cable_reel", "ReelA", (10, 17), 0), ("cable_reel", "ReelB", (12.5, 17.5), 20),
        ("pallet", "PalletA", (-28, 17), 0), ("pallet", "PalletB", (-26.5, 17), 10),
        ("barrels", "Drums", (-6, 18), 0, {"count": 5, "material": "mixed"}),
        ("crate_stack", "CratesA", (6, -8), 0),
        ("crate_stack", "CratesB", (-28, -10), 30, {"layout": ((0, 0, 0), (1, 0, 0), (0, 1, 0))}),
        ("truck", "Lorry", (-2, -20), 90, {"material": "level_car_blue", "covered": False}),
        ("shed", "HarbourOffice", (26, -19), 0, {"width": 7, "depth": 5, "wall": "level_plaster_grey", "roof": "level_corrugated"}),
        ("flood_tower", "FloodWest", (-20, -22), 0), ("flood_tower", "FloodEast", (14, 20), 180),
    ])
    for x in range(-30, 31, 10):
        s.place("Props", f"Bollard{(x + 30) // 10}", bollard(), (x, 20.8))
    for at, facing in (((-29, -18), (0, 0)), ((-29, 6), (20, 0)), ((29, 16), (0, 0)), ((0, -10), (0, 10))):
        s.player(at, facing)
    for at in ((-14, 7), (0, 7), (10, 7), (24, 17), (-20, 17), (-2, 16), (16, 18), (26, 12), (-16, -3), (6, -3), (24, -4),
               (30, -10), (-10, -19), (6, -18), (16, -9), (31, -22.5), (-22, -8), (12, 12), (-8, 12), (-24, 6), (20, -21.5),
               (2, -6), (-30, 0), (24, -12)):
        s.enemy(at)
    return s


# The team deathmatch's yard: a freight yard turned training ground, 44 m by 64 m. The player's team
# (blue) holds the south end, the enemy (red) the north; the yard is the same seen from either end
# (turned half a circle about its centre), so neither side has the better of it. Three lanes run
# between the bases, split by containers and the legs of a gantry crane: a west flank, a middle
# over a loading dock (the high ground, a ramp up from each side) and an east flank.
ARENA_HALF = (22, 32)


def arena():
    s = Scenery("Arena")
    hx, hz = ARENA_HALF
    s.floor("Yard", "level_asphalt", -hx, -hz, hx, hz)
    for side, x0, x1 in (("West", -hx, -11), ("East", 11, hx)):
        s.floor(f"Siding{side}", "level_gravel", x0, -20, x1, 20, walkable=False, lift=0.01)
    s.place("Ground", "Markings", [visual(f"Line{side}{i}", "level_paint_yellow", [x, 0.012, z], [0.2, 0.01, 3.0])
                                   for side, x in (("West", -6.5), ("East", 6.5)) for i, z in enumerate(range(-18, 19, 9))],
            (0, 0))
    for name, a, b, material in (("WallWest", (-hx, -hz), (-hx, hz), "concrete"), ("WallEast", (hx, hz), (hx, -hz), "concrete"),
                                 ("WallSouth", (hx, -hz), (-hx, -hz), "level_corrugated"),
                                 ("WallNorth", (-hx, hz), (hx, hz), "level_corrugated")):
        # A jump off a truck or a container must not carry anyone over.
        s.wall(name, material, a, b, height=3.6, thickness=0.6, segment=6.0, guard=2.5)
    # What shows over the walls: the yard's sheds at the ends, stacked containers along the sides.
    for name, z in (("ShedSouth", -hz - 6), ("ShedNorth", hz + 6)):
        pieces = [visual("Walls", "level_corrugated", [0, 6, 0], [60, 12, 10], far=True),
                  visual("Roof", "level_corrugated_green", [0, 12.1, 0], [61, 0.2, 11], far=True),
                  visual("Windows", "level_windows", [0, 9, -5.02 if z > 0 else 5.02], [50, 1.4, 0.05], far=True)]
        s.place("Bounds", name, pieces, (0, z))
    colours = ("level_container_red", "level_container_blue", "level_container_green", "level_container_orange")
    for side, x in (("West", -hx - 4), ("East", hx + 4)):
        pieces = []
        for i, z in enumerate(range(-24, 25, 8)):
            for level in range(1 + (i + (x > 0)) % 3):
                pieces.append(visual(f"Box{i}_{level}", colours[(i + level) % 4], [0, 1.3 + level * 2.6, z], [2.44, 2.6, 6.06],
                                     far=True))
        s.place("Bounds", f"Stacks{side}", pieces, (x, 0))

    # The middle: the dock under the crane.
    s.props([
        ("loading_dock", "Dock", (0, 0)),
        ("gantry_crane", "Crane", (0, 0), 0, {"span": 19}),
    ])

    # Each team's half, given for the south team (its left is the west) and turned for the north one.
    for side, turn, team, lorry in (("South", 1, "blue", "level_car_white"), ("North", -1, "red", "level_car_olive")):
        def at(x, z):
            return (turn * x, turn * z)

        def named(kind, x):
            # By the side of the yard it stands on, seen from the south.
            return f"{kind}{'West' if turn * x < 0 else 'East'}{side}"

        facing = 0 if turn > 0 else 180
        s.floor(f"Base{side}", "level_floor", -hx, min(turn * -hz, turn * -20.5), hx, max(turn * -hz, turn * -20.5),
                walkable=False, lift=0.01)
        container_colour = f"level_container_{team}"
        paint = f"level_paint_{team}"
        s.place("Ground", f"Stripe{side}", [visual("Paint", paint, [0, 0.02, 0], [2 * hx, 0.01, 0.5])], at(0, -20.2))
        s.place("Ground", f"Pad{side}", [visual("Paint", paint, [0, 0.015, 0], [16, 0.01, 8])], at(0, -26.5))
        s.props([
            # The base: a barracks and a store at the back, blast screens before the spawns (two
            # with a gap between them, a third before the gap: the spawns look out past its ends
            # but no line from the far end reaches them), the team's flags at the screens' ends.
            ("shed", f"Barracks{side}", at(-14.5, -28.5), facing, {"width": 11, "depth": 5.5, "roof": container_colour}),
            ("container_stack", f"Store{side}", at(16, -28.5), facing + 90,
             {"materials": (container_colour, "level_container_green")}),
            ("t_walls", named("Screen", -5.75), at(-5.75, -21), facing, {"count": 5, "band": paint}),
            ("t_walls", named("Screen", 5.75), at(5.75, -21), facing, {"count": 5, "band": paint}),
            ("t_walls", f"ScreenMiddle{side}", at(0, -18), facing, {"count": 4, "band": paint}),
            ("flag_pole", named("Flag", -10.5), at(-10.5, -21.5), facing, {"cloth": f"level_canvas_{team}"}),
            ("flag_pole", named("Flag", 10.5), at(10.5, -21.5), facing, {"cloth": f"level_canvas_{team}"}),
            ("crate_stack", f"ExitCrates{side}", at(-19.5, -22.5), facing + 10),
            ("jersey_barrier", f"ExitBarrier{side}", at(16, -22), facing),
            ("flood_tower", f"Flood{side}", at(-21, -31), facing + 45),
            ("lamp_post", f"LampBase{side}", at(21, -25), facing - 90),
            # The lane dividers: a container on the team's left, two stacked on its right.
            ("container", named("Divider", -9.5), at(-9.5, -13), facing, {"material": "level_container_green"}),
            ("container_stack", named("Divider", 9.5), at(9.5, -12), facing,
             {"materials": ("level_container_orange", "level_container_red"), "ribs": False}),
            # The middle's approach to the dock.
            ("jersey_barrier", named("Barrier", -4), at(-4, -15), facing),
            ("jersey_barrier", named("Barrier", 3.5), at(3.5, -13), facing + 20),
            ("pallet", f"Pallet{side}", at(5.5, -8), facing + 10),
            ("barrels", f"Drums{side}", at(-6.5, -8.5), facing, {"count": 2}),
            # The flank on the team's left: sandbags and a parked lorry.
            ("sandbag_wall", f"FlankSandbags{side}", at(-16, -17), facing, {"length": 4.0}),
            ("truck", f"Lorry{side}", at(-17, -6), facing, {"material": lorry}),
            # The flank on its right: barriers, crates and the yard's machines.
            ("hesco", f"Baskets{side}", at(16, -14), facing, {"count": 3}),
            ("crate_stack", f"FlankCrates{side}", at(14, -5), facing - 15),
            ("forklift", f"Forklift{side}", at(19, -9), facing + 200),
            ("pallet", f"FlankPallet{side}", at(20.5, -3), facing + 80),
        ])
        s.place("Props", named("Lamp", -21.2), lamp_post(), at(-21.2, -12), facing + 90)
        s.place("Props", named("Lamp", 21.2), lamp_post(), at(21.2, -1), facing - 90)
        # The high ground: a ramp up the dock's south (north) face on its west (east) half, and
        # cover on the deck.
        s.place("Props", f"Ramp{side}", ramp(2, 4, 3.0), at(-2.5, -5), facing + 90, 2)
        s.props([
            ("sandbag_wall", f"DeckSandbags{side}", at(2, -4.3), facing, {"length": 3.6}),
            ("crate_stack", f"DeckCrates{side}", at(-2.5, -1), facing, {"layout": ((0, 0, 0), (0, 1, 0))}),
        ], 2)
        for x in (-1, 1):
            (tx, tz), (bx, bz) = at(x * 3.6, -2.5), at(x * 5.4, -2.5)
            s.drop(named("Drop", x), [tx, 2, tz], [bx, 0, bz])
    # Where a man on the deck may watch from: no spawn may be in his sight.
    for x, z in ((-3.5, -4.5), (3.5, -4.5), (0, 0), (-3.5, 4.5), (3.5, 4.5)):
        s.lookout((x, z), 2)

    # The spawns, behind the blast screens: the player's and his team's in the south, the enemy's
    # in the north, each facing into the yard.
    for x, z in ((0, -23.5), (-3.5, -25.5), (3.5, -25.5), (0, -28.5)):
        s.player((x, z))
    for x, z in ((-7, -23.5), (7, -23.5), (-7, -28), (7, -28), (-3.5, -30)):
        s.ally((x, z))
    for x, z in ((0, 23.5), (3.5, 25.5), (-3.5, 25.5), (0, 28.5), (7, 23.5), (-7, 23.5)):
        s.enemy((x, z))
    return s


# A deathmatch puts men back into the fight where they spawn: nobody may come back in sight of a
# foe's spawn or of the high ground, within reach of a foe's spawn, or on a team mate.
TEAM_SPAWN_DISTANCE = 30.0
TEAM_SPAWN_SPACING = 3.0


def check_team_spawns(scenery):
    faults = []
    team, foes = scenery.players + scenery.allies, scenery.enemies
    for a in team:
        for e in foes:
            if scenery.clear_shot(e, a) or scenery.clear_shot(a, e):
                faults.append(f"{scenery.name}: {e.name} and {a.name} see each other")
            if math.dist(a.position, e.position) < TEAM_SPAWN_DISTANCE:
                faults.append(f"{scenery.name}: {e.name} is within {TEAM_SPAWN_DISTANCE} m of {a.name}")
    for lookout in scenery.lookouts:
        faults += [f"{scenery.name}: {m.name} is in sight of the high ground at {lookout.position}"
                   for m in team + foes if scenery.clear_shot(lookout, m)]
    for side in (team, foes):
        for i, a in enumerate(side):
            for b in side[i + 1:]:
                if math.dist(a.position, b.position) < TEAM_SPAWN_SPACING:
                    faults.append(f"{scenery.name}: {a.name} and {b.name} are closer than {TEAM_SPAWN_SPACING} m")
    assert not faults, "\n".join(faults)


SCENERIES = (compound, warehouse, street, rooftop, courtyard, dockyard, arena)

# ---------------------------------------------------------------------------------------------
# The levels. Each mode cycles through its sceneries, each visit from another player spawn; the
# numbers grow with the level.


class Mode:
    def __init__(self, name, prefab, sceneries, enemies, wave, grenadiers, near, far, shooters=True):
        self.name, self.prefab, self.sceneries = name, prefab, sceneries
        self.enemies, self.wave, self.grenadiers = enemies, wave, grenadiers
        self.near, self.far, self.shooters = near, far, shooters


def grow(level, first, last):
    """From `first` at level 1 to `last` at level 20, evenly."""
    return first + round((last - first) * (level - 1) / 19)


# How far away the enemies of a level may stand from the player's spawn, and how far a first-wave
# enemy with a clear line to the spawn must be: beyond the soldiers' sight at normal difficulty.
SIGHT = 45.0

MODES = (
    Mode("Campaign", "soldier_enemy", ("Compound", "Warehouse", "Street", "Courtyard", "Dockyard", "Rooftop"),
         lambda n: grow(n, 3, 18), lambda n: grow(n, 2, 8), lambda n: grow(n, 0, 8), 14, 70),
    Mode("Sniper", "marksman_enemy", ("Rooftop", "Street", "Dockyard", "Compound"),
         lambda n: grow(n, 3, 14), lambda n: grow(n, 2, 8), lambda n: grow(n, 0, 5), 40, 85),
    Mode("Zombie", "zombie", ("Courtyard", "Warehouse", "Street", "Compound", "Dockyard"),
         lambda n: grow(n, 6, 24), lambda n: grow(n, 2, 8), lambda n: 0, 12, 40, shooters=False),
)


def spread(count, total):
    """`count` indices spread evenly over `total` places, the last place first."""
    return {total - 1 - round(i * total / count) for i in range(count)} if count else set()


def first_wave_candidates(mode, scenery, player, near):
    """Enemies that may wake with the level: a shooter must have no clear shot at the spawn, or
    stand beyond sight; a zombie has to run the distance first."""
    if not mode.shooters:
        return list(near)
    return [e for e in near if not scenery.clear_shot(e, player) or math.dist(e.position, player.position) > SIGHT]


def level_record(mode, n, scenery, visit):
    total, wave = mode.enemies(n), mode.wave(n)
    # The spawn of this visit, or the next one that can hold the level's first wave.
    for k in range(len(scenery.players)):
        player = scenery.players[(visit + k) % len(scenery.players)]
        near = [e for e in scenery.enemies if mode.near <= math.dist(e.position, player.position) <= mode.far]
        hidden = first_wave_candidates(mode, scenery, player, near)
        if len(hidden) >= wave:
            break
    else:
        raise AssertionError(f"{mode.name} {n}: no spawn of {scenery.name} hides a first wave of {wave}")
    rng = random.Random(f"{mode.name}-{n}")
    rng.shuffle(hidden)
    first = hidden[:wave]
    rest = [e for e in near if e not in first]
    rng.shuffle(rest)
    # Later enemies wake one at a time; when the markers run out they come again from the first.
    order = first + [(rest or first)[i % len(rest or first)] for i in range(total - wave)]
    grenadiers = spread(mode.grenadiers(n), total)
    return {"playerSpwanPosition": scenery.marker_path(player), "playerRotationAngle": r(player.yaw), "enemiesWave": wave,
            "enemiesType": ["AGrenade" if i in grenadiers else "A" for i in range(total)],
            "enemiesPosition": [scenery.marker_path(e) for e in order], "scenery": f"Environment/{scenery.name}"}


def levels_part(mode, sceneries):
    visits = {}
    records = []
    for n in range(1, 21):
        scenery = sceneries[mode.sceneries[(n - 1) % len(mode.sceneries)]]
        visit = visits.get(scenery.name, 0)
        visits[scenery.name] = visit + 1
        records.append(level_record(mode, n, scenery, visit))
    controller = {"class": "LevelsController", "enemyPrefab": [mode.prefab], "practiceRange": "Environment/Level"}
    head = json.dumps(controller)[:-1]
    body = ",\n".join("        " + json.dumps(rec) for rec in records)
    return (f'{{"name": "{mode.name}", "behaviours": [\n    {{"class": "ModeOnly", "modes": ["{mode.name}"]}},\n'
            f'    {head}, "levelData": [\n{body}\n      ]}}\n  ]}}\n'), records


def materials_of(o):
    names = {b["material"] for b in o.get("behaviours", []) if "material" in b}
    for c in o.get("children", []):
        names |= materials_of(c)
    return names


def main():
    content = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "content"
    parts = content / "scenes" / "parts"
    known = set(json.loads((content / "render" / "materials.json").read_text())["materials"]) | set(MATERIALS)
    sceneries = {}
    for make in SCENERIES:
        scenery = make()
        scenery.check_markers()
        if scenery.allies:
            check_team_spawns(scenery)
        unknown = materials_of(scenery.part()) - known
        assert not unknown, f"{scenery.name}: no material called {sorted(unknown)}"
        sceneries[scenery.name] = scenery
        (parts / f"{make.__name__}.json").write_text(compact(scenery.part()) + "\n")
    for mode in MODES:
        text, _ = levels_part(mode, sceneries)
        (parts / f"{mode.name.lower()}_levels.json").write_text(text)
    one_line_entries(content / "render" / "materials.json", "textures", TEXTURES, "level_")
    one_line_entries(content / "render" / "materials.json", "materials", MATERIALS, "level_")


if __name__ == "__main__":
    main()
