"""The big-win and epic-win displays (atlas "bigwin") and the particle sprites (atlas "particles").

A display plate leaves two places for texts: the win type on its plate, the amount on the ribbon below it
(or on img_amount_bg)."""
from .style import GOLD, SHADOW, glint, glow, gloss, rays, rim_capsule, sparkle, sticker
from .svg import Doc, circle, ellipse, path, polygon, rect


def win_rays():
    d = Doc(1080, 1080)
    d.add(rays(d, 540, 540, 540, 20, "#FFF3B0", 0.4, width_degrees=9))
    d.add(rays(d, 540, 540, 460, 20, "#FFFFFF", 0.2, width_degrees=4))
    d.add(glow(d, 540, 540, 420, "#FFF3B0", 0.55))
    return d


def _wings(d, cx, cy, colours):
    """Three feathers on each side, fanning out and up from behind the plate."""
    out = []
    for side in (-1, 1):
        for lift, reach, thickness in ((150, 470, 70), (80, 485, 80), (10, 455, 76)):
            root_x, tip_x = cx + side * 300, cx + side * reach
            tip_y = cy - lift
            feather = "M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (
                root_x, cy - thickness, (root_x + tip_x) / 2, tip_y - thickness, tip_x, tip_y,
                (root_x + tip_x) / 2, tip_y + thickness * 0.6, root_x, cy + thickness)
            out.append(path(feather, d.vertical(*colours)))
    return out


def win_plate(epic):
    """The display behind the win: wings, a rim of the house gold and a ribbon band; epic adds a crown."""
    height = 620 if epic else 560
    d = Doc(980, height)
    top = 60 if epic else 0
    face = ("#B14BE8", "#3C096C") if epic else ("#FF5A4E", "#8E0E1E")
    wing = ("#E1BEE7", "#7B1FA2") if epic else ("#FFF1A6", "#C77800")
    d.add(glow(d, 490, top + 250, 250, "#FFE27A", 0.6))
    d.add(sticker(_wings(d, 490, top + 240, wing), grow=6, shadow_drop=8))
    d.add(path("M190 %d L790 %d L840 %d L790 %d L190 %d L140 %d Z" % (
        top + 120, top + 120, top + 250, top + 380, top + 380, top + 250), SHADOW, opacity=0.5,
        transform="translate(0 10)"))
    d.add(path("M190 %d L790 %d L840 %d L790 %d L190 %d L140 %d Z" % (
        top + 120, top + 120, top + 250, top + 380, top + 380, top + 250), d.vertical(GOLD[0], GOLD[2], GOLD[1])))
    d.add(path("M204 %d L776 %d L818 %d L776 %d L204 %d L162 %d Z" % (
        top + 136, top + 136, top + 250, top + 364, top + 364, top + 250), d.vertical(*face)))
    d.add(rect(210, top + 146, 560, 60, "#FFFFFF", rx=30, opacity=0.16))
    d.add(_ribbon(d, top + 390))
    if epic:
        d.add(_crown(d))
    d.add([sparkle(x, y, s, "#FFFFFF", 1) for x, y, s in ((120, top + 110, 30), (860, top + 90, 24),
                                                          (900, top + 360, 20), (80, top + 330, 18))])
    return d


def _ribbon(d, y):
    red = d.vertical("#FF5A4E", "#B71C1C")
    dark = d.vertical("#A31515", "#6E0B0B")
    return [path("M150 %d L250 %d L250 %d L150 %d L190 %d Z" % (y + 10, y + 10, y + 110, y + 110, y + 60), dark),
            path("M830 %d L730 %d L730 %d L830 %d L790 %d Z" % (y + 10, y + 10, y + 110, y + 110, y + 60), dark),
            rect(210, y - 10, 560, 110, red, rx=20, stroke="#FFD54A", stroke_width=6),
            rect(230, y, 520, 34, "#FFFFFF", rx=17, opacity=0.2)]


def _crown(d):
    gold = d.vertical(GOLD[0], GOLD[2], GOLD[1])
    return sticker([
        polygon([(380, 170), (370, 60), (430, 110), (490, 20), (550, 110), (610, 60), (600, 170)], gold),
        rect(372, 150, 236, 34, gold, rx=10),
        *[circle(x, y, 12, "#FFF1A6") for x, y in ((370, 60), (490, 20), (610, 60))],
        *[ellipse(x, 167, 12, 10, c) for x, c in ((430, "#E53935"), (490, "#1E88E5"), (550, "#43A047"))],
    ], grow=6, shadow_drop=6)


def amount_band():
    d = Doc(760, 150)
    return d.add(rim_capsule(d, 760, 150, ("#2A0846", "#12021F"), rim_width=10, drop=8, gloss_opacity=0.08))


def particle_coin():
    d = Doc(64, 64)
    d.add(circle(32, 33, 30, "#8A4B00"))
    d.add(circle(32, 31, 28, d.vertical("#FFF6C8", "#E08A00", "#FFC62E")))
    d.add(circle(32, 31, 19, "none", stroke="#B86E00", stroke_width=4))
    d.add(gloss(26, 20, 10, 5, 0.6))
    return d


def particle_chip():
    d = Doc(64, 64)
    d.add(circle(32, 33, 30, "#6E0B0B"))
    d.add(circle(32, 31, 28, d.vertical("#FF6F61", "#B71C1C")))
    d.add([rect(29, 4, 6, 10, "#FFFFFF", rx=2, transform="rotate(%d 32 31)" % angle) for angle in range(0, 360, 45)])
    d.add(circle(32, 31, 13, d.vertical("#FFE27A", "#F29D00")))
    return d


def particle_star():
    d = Doc(64, 64)
    return d.add(glint(d, 64, "#FFF3B0", 0.7, 30))


def particle_spark():
    d = Doc(32, 32)
    d.add(glow(d, 16, 16, 16, "#FFE27A", 0.9))
    d.add(circle(16, 16, 5, "#FFFFFF"))
    return d
