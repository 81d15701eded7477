"""The slot panel (atlas "slots"): spin, stop and return buttons, the count and tip plates, the dice and blitz
side panels with their bars, the dice marker of the strips, and the anticipation, light and win effects.

The glow and the lit bulbs follow the machine's geometry (machine.REELS, machine.BULB_BOX)."""
from . import machine
from .style import (INK, SHADOW, bulbs_on_rect, dark_capsule, glow, pill, rays, rim_capsule, round_button, sparkle,
                    sticker)
from .svg import Doc, circle, path, polygon, rect, star_points


def spin_button():
    d = Doc(300, 300)
    d.add(round_button(d, 150, 146, 140, ("#9CF06A", "#1E7B2E")))
    arrow = d.vertical("#FFFFFF", "#E0F2E0")
    d.add(sticker([
        path("M150 70 A76 76 0 1 1 78 124", "none", stroke=arrow, stroke_width=26, stroke_linecap="round"),
        polygon([(44, 118), (112, 104), (84, 160)], arrow),
    ], grow=5, shadow_drop=5, colour="#0F3D12"))
    return d


def stop_button():
    d = Doc(300, 300)
    d.add(round_button(d, 150, 146, 140, ("#FF8A65", "#B71C1C")))
    d.add(sticker([rect(96, 92, 108, 108, d.vertical("#FFFFFF", "#FFE0E0"), rx=18)], grow=5, shadow_drop=5,
                  colour="#5E0A0A"))
    return d


def back_button():
    d = Doc(120, 120)
    d.add(round_button(d, 60, 58, 54, ("#A64BE0", "#4A148C")))
    d.add(sticker([path("M70 34 L42 58 L70 82", "none", stroke="#FFFFFF", stroke_width=14, stroke_linecap="round",
                        stroke_linejoin="round")], grow=4, shadow_drop=3))
    return d


def count_plate():
    d = Doc(280, 100)
    return d.add(rim_capsule(d, 280, 100, ("#3C096C", "#12021F")))


def tips_plate():
    return Doc(900, 90).add(*dark_capsule(900, 90, "#FFD54A", 4, 0.78, 0.9))


def side_panel():
    d = Doc(360, 140)
    d.add(rim_capsule(d, 360, 140, ("#5A1A8C", "#24063F"), rim_width=7))
    d.add(circle(67, 67, 54, "#12021F", opacity=0.55))
    return d


def die_shapes(d, x, y, size, pips=(1, 3, 5)):
    """A white die seen from the front with a few pips; size is its side."""
    s = size / 100.0
    face = d.vertical("#FFFFFF", "#D7D7E8")
    spots = {1: [(50, 50)], 3: [(24, 24), (50, 50), (76, 76)], 5: [(24, 24), (76, 24), (50, 50), (24, 76), (76, 76)]}
    out = [rect(x, y, size, size, face, rx=20 * s),
           rect(x + 10 * s, y + 6 * s, 80 * s, 22 * s, "#FFFFFF", rx=11 * s, opacity=0.5)]
    out += [circle(x + px * s, y + py * s, 9 * s, "#C62828" if len(spots[pips[0]]) == 1 else INK)
            for px, py in spots[pips[0]]]
    return out


def dice_icon():
    d = Doc(120, 120)
    back = die_shapes(d, 44, 14, 62, (5,))
    front = die_shapes(d, 10, 40, 70, (3,))
    d.add(sticker(back, grow=4, shadow_drop=4), sticker(front, grow=4, shadow_drop=4))
    return d


def blitz_icon():
    d = Doc(120, 120)
    d.add(circle(60, 63, 54, SHADOW, opacity=0.6))
    d.add(circle(60, 60, 54, d.vertical("#BFF4FF", "#0D47A1")))
    d.add(circle(60, 60, 46, d.radial([(0, "#6FE7FF"), (0.7, "#1976D2"), (1, "#0D2C6B")])))
    d.add(sticker([polygon([(70, 14), (32, 68), (56, 68), (46, 108), (90, 50), (66, 50), (80, 14)],
                           d.vertical("#FFF8C4", "#FF9800", "#FFD54A"))], grow=3, shadow_drop=3))
    return d


def bar_trough(width=220, height=40):
    return Doc(width, height).add(*dark_capsule(width, height, "#8E44C9"))


def bar_fill(colours, width=220, height=40):
    """The fill of a bar, inset from its trough by a tenth of the height."""
    d = Doc(width, height)
    inset = height / 10
    d.add(pill(d, inset, inset, width - 2 * inset, height - 2 * inset, colours))
    return d


def dice_marker():
    d = Doc(90, 90)
    d.add(circle(45, 48, 40, SHADOW, opacity=0.5))
    d.add(circle(45, 45, 40, d.vertical("#FFB74D", "#E65100")))
    d.add(die_shapes(d, 22, 22, 46, (5,)))
    return d


def reel_glow():
    """The anticipation glow: a warm light round a reel window, strongest at its edge."""
    d = Doc(350, 1060)
    for inset, opacity in ((0, 0.14), (8, 0.2), (16, 0.28), (22, 0.4)):
        d.add(rect(inset, inset, 350 - 2 * inset, 1060 - 2 * inset, "none", rx=40 - inset, stroke="#FFE27A",
                   stroke_width=10, opacity=opacity))
    d.add(rect(26, 26, 298, 1008, "none", rx=20, stroke="#FFFFFF", stroke_width=6, opacity=0.9))
    d.add(rect(30, 30, 290, 1000, d.linear([(0, "#FFE27A", 0.35), (0.2, "#FFE27A", 0), (0.8, "#FFE27A", 0),
                                            (1, "#FFE27A", 0.35)]), rx=18))
    d.add(sparkle(30, 30, 26, "#FFFFFF", 1), sparkle(320, 1030, 26, "#FFFFFF", 1), sparkle(322, 40, 16, "#FFFFFF"))
    return d


def frame_lights():
    """The machine's bulbs lit, to lay over img_bg_slots and blink."""
    d = Doc(*machine.MACHINE)
    box = machine.BULB_BOX
    d.add(bulbs_on_rect(*box, machine.BULB_STEP, machine.BULB_RADIUS * 2.2, "#FFE27A", 0.35))
    d.add(bulbs_on_rect(*box, machine.BULB_STEP, machine.BULB_RADIUS * 1.1, "#FFFFFF", 1.0))
    return d


def win_flash():
    d = Doc(360, 360)
    d.add(rays(d, 180, 180, 180, 12, "#FFE27A", 0.45, width_degrees=14))
    d.add(glow(d, 180, 180, 150, "#FFF3B0", 0.9))
    d.add(polygon(star_points(180, 180, 120, 40, 8, -90), "#FFFFFF", opacity=0.45))
    d.add(sparkle(70, 80, 24, "#FFFFFF", 1), sparkle(290, 270, 20, "#FFFFFF", 1), sparkle(300, 70, 14, "#FFFFFF"))
    return d
