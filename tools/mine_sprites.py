#!/usr/bin/env python3
"""Writes the hell mine's field pictures (ground, dug ground, stones with and without crystals,
the way down, the empty overlay and the four crystals) into client/resources/sprites. Run it again
after changing a shape here; the pictures are flat and drawn from these few shapes only."""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "client", "resources", "sprites")
KINDS = {"green": ("#46C983", "#A6F0C6"), "ice": ("#5CC8FF", "#CDEFFF"),
         "fire": ("#FF6A3C", "#FFC2A6"), "yellow": ("#F0C93C", "#FFF0B0")}
SIZES = {"small": 0.62, "medium": 0.8, "large": 1.0}


def write(name, body, comment):
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160">\n'
           f"  <!-- {comment} -->\n{body}</svg>\n")
    with open(os.path.join(ROOT, name + ".svg"), "w", encoding="utf-8") as out:
        out.write(svg)


def ground(i):
    specks = [(38, 44), (110, 36), (70, 96), (124, 112), (40, 124), (96, 62)]
    body = '  <rect x="4" y="4" width="152" height="152" rx="18" fill="#6B4A2E"/>\n'
    body += '  <rect x="4" y="4" width="152" height="20" rx="10" fill="#80593A"/>\n'
    for n, (x, y) in enumerate(specks):
        if (n + i) % 3 != 0:
            body += f'  <circle cx="{(x + 17 * i) % 140 + 10}" cy="{y}" r="{5 + (n + i) % 3 * 2}" fill="#4F3520"/>\n'
    write(f"mine_ground_{i}", body, f"Undug ground of a mine slot, variant {i}.")


def mashed(i):
    body = '  <ellipse cx="80" cy="86" rx="62" ry="50" fill="#3A2616"/>\n'
    body += '  <ellipse cx="80" cy="92" rx="44" ry="32" fill="#2A1A0E"/>\n'
    if i == 0:
        body += '  <path d="M30 70 L58 84 L48 104" stroke="#5A3C24" stroke-width="6" fill="none"/>\n'
    else:
        body += '  <path d="M128 72 L104 90 L118 110" stroke="#5A3C24" stroke-width="6" fill="none"/>\n'
    write(f"mine_mashed_{i}", body, f"Dug ground of a mine slot, variant {i}.")


def stone_points(scale):
    pts = [(30, 120), (22, 82), (48, 42), (96, 30), (132, 60), (140, 112), (104, 136), (58, 138)]
    return " ".join(f"{80 + (x - 80) * scale:.0f},{84 + (y - 84) * scale:.0f}" for x, y in pts)


def stone_body(scale):
    body = f'  <polygon points="{stone_points(scale)}" fill="#7C7F93"/>\n'
    body += f'  <polygon points="{stone_points(scale * 0.7)}" fill="#9598AE"/>\n'
    return body


def crystal(x, y, size, color, light):
    s = size
    top, mid, bottom = f"{x:.0f},{y - s:.0f}", f"{y:.0f}", f"{x:.0f},{y + s * 0.8:.0f}"
    right, left, centre = f"{x + s * 0.55:.0f},{mid}", f"{x - s * 0.55:.0f},{mid}", f"{x:.0f},{mid}"
    return (f'  <polygon points="{top} {right} {bottom} {left}" fill="{color}"/>\n'
            f'  <polygon points="{top} {right} {centre}" fill="{light}"/>\n')


def stones():
    spots = [(80, 80), (54, 98), (106, 96)]
    for size, scale in SIZES.items():
        write(f"mine_stone_{size}", stone_body(scale), f"A {size} stone with no crystals left.")
        for kind, (color, light) in KINDS.items():
            for count in (1, 2, 3):
                body = stone_body(scale)
                for x, y in spots[:count]:
                    body += crystal(80 + (x - 80) * scale, 84 + (y - 84) * scale, 26 * scale, color, light)
                write(f"mine_stone_{size}_{count}_{kind}", body,
                      f"A {size} stone holding {count} {kind} crystal(s).")


def others():
    write("mine_empty", '  <rect x="6" y="6" width="148" height="148" rx="18" fill="#FFFFFF" fill-opacity="0.06" '
          'stroke="#FFFFFF" stroke-opacity="0.22" stroke-width="4"/>\n',
          "The overlay of an undug slot and the background of a slot outside the field.")
    body = '  <ellipse cx="80" cy="86" rx="64" ry="52" fill="#140C06"/>\n'
    for n in range(3):
        body += (f'  <rect x="{40 + n * 10}" y="{62 + n * 20}" width="{80 - n * 20}" height="12" rx="3" '
                 f'fill="#8A6A48"/>\n')
    write("mine_downstairs", body, "The uncovered way down to the next floor: steps into a hole.")
    for kind, (color, light) in KINDS.items():
        write(f"mine_element_{kind}", crystal(80, 84, 68, color, light), f"The {kind} mine's crystal.")


if __name__ == "__main__":
    for i in range(3):
        ground(i)
    for i in range(2):
        mashed(i)
    stones()
    others()
