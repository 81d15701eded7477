"""Scattered decoration over backgrounds: leaves, sparkles, coins, stars, bubbles, dust, confetti, lights, snow.

Positions come from a seeded generator, so every run writes the same files.
"""
import random

from .style import sparkle
from .svg import circle, ellipse, path, polygon, rect, star_points


def scatter(d, kind, colour, width, height, count, seed, top=0):
    """`count` small decorations of a kind spread over a width×height area starting at `top`."""
    rng = random.Random(seed)
    draw = _KINDS[kind]
    out = []
    for _ in range(count):
        x = rng.uniform(0, width)
        y = rng.uniform(top, top + height)
        size = rng.uniform(0.6, 1.4)
        out.extend(draw(d, x, y, size, colour, rng))
    return out


def _leaf(d, x, y, size, colour, rng):
    angle = rng.uniform(0, 360)
    leaf = "M%.1f %.1f q%.1f %.1f 0 %.1f q%.1f %.1f 0 %.1f z" % (x, y, 22 * size, 18 * size, 44 * size, -22 * size,
                                                                 -26 * size, -44 * size)
    return [path(leaf, "#8BE36A", opacity=0.22, transform="rotate(%.1f %.1f %.1f)" % (angle, x, y))]


def _sparkle(d, x, y, size, colour, rng):
    return [sparkle(x, y, 18 * size, colour, 0.55)]


def _coin(d, x, y, size, colour, rng):
    return [circle(x, y, 20 * size, "#FFD54A", opacity=0.35),
            circle(x, y, 13 * size, "none", stroke="#FFF3B0", stroke_width=3 * size, opacity=0.35)]


def _star(d, x, y, size, colour, rng):
    if rng.random() < 0.3:
        return [polygon(star_points(x, y, 12 * size, 5 * size, 5), colour, opacity=0.6)]
    return [circle(x, y, 3 * size, "#FFFFFF", opacity=0.7)]


def _bubble(d, x, y, size, colour, rng):
    r = 16 * size
    return [circle(x, y, r, "none", stroke="#E0F7FA", stroke_width=3, opacity=0.4),
            circle(x - r * 0.35, y - r * 0.35, r * 0.22, "#FFFFFF", opacity=0.5)]


def _dust(d, x, y, size, colour, rng):
    return [ellipse(x, y, 26 * size, 8 * size, "#FFE0B2", opacity=0.12)]


def _confetti(d, x, y, size, colour, rng):
    fill = rng.choice(["#FFFFFF", "#FFEB3B", "#80DEEA", "#B388FF", "#FF80AB"])
    angle = rng.uniform(0, 180)
    return [rect(x, y, 22 * size, 9 * size, fill, rx=4 * size, opacity=0.5,
                 transform="rotate(%.1f %.1f %.1f)" % (angle, x, y))]


def _light(d, x, y, size, colour, rng):
    return [circle(x, y, 26 * size, d.radial([(0, colour, 0.5), (1, colour, 0)]))]


def _snow(d, x, y, size, colour, rng):
    return [circle(x, y, 6 * size, "#FFFFFF", opacity=0.6)]


_KINDS = {"leaves": _leaf, "sparkles": _sparkle, "coins": _coin, "stars": _star, "bubbles": _bubble,
          "dust": _dust, "confetti": _confetti, "lights": _light, "snow": _snow}
