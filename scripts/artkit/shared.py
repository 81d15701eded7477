"""Pieces several screens share (atlas "common"): the ad-offer panel and watch button, the video badge, the
guide hand and the red point."""
import math

from .style import SHADOW, bulbs_on_rect, gloss, plate, sparkle, sticker
from .svg import Doc, circle, ellipse, path, polygon, rect


def offer_panel():
    d = Doc(880, 640)
    d.add(plate(d, 0, 0, 880, 632, 70, rim_width=14))
    d.add(bulbs_on_rect(40, 22, 800, 588, 50, 6, "#FFF8D6", 0.8))
    d.add(rect(60, 60, 760, 200, "#FFFFFF", rx=50, opacity=0.06))
    d.add(sparkle(90, 90, 20), sparkle(800, 560, 16))
    return d


def video_badge_shapes(d, cx, cy, r):
    """A round play badge: white ring, blue disc with film holes round its edge, a white play triangle."""
    k = r / 48
    holes = [circle(cx + 33 * k * math.cos(math.radians(a)), cy + 33 * k * math.sin(math.radians(a)), 4 * k,
                    "#0D2C6B", opacity=0.7) for a in range(0, 360, 45)]
    return [
        circle(cx, cy, r, "#FFFFFF"),
        circle(cx, cy, r * 0.86, d.vertical("#4FC3F7", "#1A237E", "#1E88E5")),
        *holes,
        polygon([(cx - 9 * k, cy - 17 * k), (cx - 9 * k, cy + 17 * k), (cx + 19 * k, cy)], "#FFFFFF",
                stroke="#FFFFFF", stroke_width=5 * k, stroke_linejoin="round"),
    ]


def video_icon():
    d = Doc(96, 96)
    d.add(circle(48, 52, 44, SHADOW, opacity=0.5))
    d.add(video_badge_shapes(d, 48, 48, 44))
    d.add(gloss(48, 24, 24, 8, 0.3))
    return d


def watch_button():
    d = Doc(440, 150)
    d.add(rect(0, 6, 440, 144, "#0F3D12", rx=72))
    d.add(rect(0, 0, 440, 140, d.vertical("#9CF06A", "#2E8B2E", "#4CBB3F"), rx=70))
    d.add(rect(24, 12, 392, 44, "#FFFFFF", rx=22, opacity=0.35))
    d.add(rect(0, 0, 440, 140, "none", rx=70, stroke="#FFE27A", stroke_width=5))
    d.add(video_badge_shapes(d, 74, 70, 46))
    return d


def guide_hand():
    """A white gloved hand pointing up, its index fingertip at (51, 8)."""
    d = Doc(160, 190)
    glove = d.vertical("#FFFFFF", "#CFD8DC")
    crease = "#B0BEC5"
    hand = [
        rect(36, 8, 30, 100, glove, rx=15),
        rect(30, 78, 110, 84, glove, rx=32),
        rect(66, 70, 26, 44, glove, rx=13), rect(92, 74, 24, 42, glove, rx=12), rect(116, 80, 22, 38, glove, rx=11),
        rect(24, 112, 70, 28, glove, rx=14, transform="rotate(-18 59 126)"),
        rect(44, 152, 92, 32, d.vertical("#FF6F61", "#B71C1C"), rx=10),
    ]
    d.add(sticker(hand, grow=5, shadow_drop=4))
    d.add([path("M%d 84 V104" % x, "none", stroke=crease, stroke_width=4, stroke_linecap="round")
           for x in (92, 116)])
    d.add(rect(42, 16, 10, 60, "#FFFFFF", rx=5, opacity=0.8))
    return d


def red_point():
    d = Doc(48, 48)
    d.add(circle(24, 26, 21, SHADOW, opacity=0.5))
    d.add(circle(24, 24, 21, "#FFFFFF"))
    d.add(circle(24, 24, 17, d.vertical("#FF6F61", "#C62828")))
    d.add(ellipse(24, 15, 9, 5, "#FFFFFF", opacity=0.5))
    return d

