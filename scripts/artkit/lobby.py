"""The main screen's entries (atlas "main"), the ticker background (atlas "topbar") and the push-permission
prompt (atlas "notify").

Every entry is a 200×200 round badge in the style of the lobby's round buttons: dark base, gold rim, a face
of its own colour and its picture as a sticker over it."""
from . import prizes
from .machine import placed
from .style import SHADOW, dark_capsule, glow, gloss, pill, plate, rays, round_button, sparkle, sticker, tone
from .svg import Doc, circle, ellipse, line, path, polygon, rect, star_points, wedge


def mini_wheel(d):
    out = [circle(150, 160, 118, tone(d, "#FFF1A6", "#B86E00", "#FFC62E"))]
    colours = ["#E53935", "#FFFFFF", "#7C4DFF", "#FFFFFF", "#43A047", "#FFFFFF", "#1E88E5", "#FFFFFF"]
    out += [path(wedge(150, 160, 104, k * 45, (k + 1) * 45), colour) for k, colour in enumerate(colours)]
    out += [circle(150, 160, 30, tone(d, "#FFE27A", "#B86E00")),
            polygon([(126, 26), (174, 26), (150, 70)], tone(d, "#FF6F61", "#B71C1C"))]
    return out


def friends(d):
    skin = tone(d, "#FFFFFF", "#B3E5FC")
    return [
        circle(106, 104, 44, skin), path("M34 250 Q34 160 106 160 Q178 160 178 250 Z", skin),
        circle(198, 118, 38, tone(d, "#FFE27A", "#FFA000")),
        path("M138 250 Q142 170 198 170 Q256 170 262 250 Z", tone(d, "#FFE27A", "#FFA000")),
        circle(236, 70, 30, "#43A047"), rect(230, 50, 12, 40, "#FFFFFF", rx=4), rect(216, 64, 40, 12, "#FFFFFF", rx=4),
    ]


def cash(d):
    note = tone(d, "#B9F6CA", "#2E7D32", "#66BB6A")
    return [
        rect(30, 70, 220, 130, note, rx=14, transform="rotate(-12 140 135)"),
        rect(50, 90, 220, 130, note, rx=14),
        circle(160, 155, 38, "#C8E6C9"),
        path("M176 138 C170 128 148 128 148 142 C148 156 176 152 176 168 C176 182 150 184 144 172", "none",
             stroke="#1B5E20", stroke_width=8, stroke_linecap="round"),
        line(160, 124, 160, 188, "#1B5E20", 7, stroke_linecap="round"),
        circle(220, 222, 46, tone(d, "#FFF6C8", "#E08A00", "#FFC62E")),
        circle(220, 222, 32, "none", stroke="#B86E00", stroke_width=5),
    ]


def gift(d):
    box = tone(d, "#FF80AB", "#AD1457", "#F06292")
    ribbon = tone(d, "#FFF59D", "#F9A825")
    return [
        path("M150 92 Q96 30 80 70 Q70 100 150 92 Z", ribbon), path("M150 92 Q204 30 220 70 Q230 100 150 92 Z", ribbon),
        rect(56, 130, 188, 132, box, rx=12),
        rect(44, 92, 212, 52, box, rx=12),
        rect(132, 92, 36, 170, ribbon),
        rect(56, 130, 188, 12, "#880E4F", opacity=0.4),
        gloss(96, 108, 30, 8, 0.4),
    ]


def piggy(d):
    pink = tone(d, "#FFD1DC", "#E91E63", "#F48FB1")
    return [
        ellipse(150, 170, 112, 86, pink),
        polygon([(96, 104), (88, 56), (132, 92)], pink), polygon([(196, 100), (212, 56), (170, 90)], pink),
        *[rect(x, 226, 36, 42, pink, rx=12) for x in (86, 180)],
        ellipse(252, 170, 30, 36, tone(d, "#FFB6C8", "#D81B60")),
        ellipse(244, 162, 5, 9, "#880E4F"), ellipse(260, 162, 5, 9, "#880E4F"),
        circle(206, 138, 9, "#2A0846"),
        rect(120, 94, 60, 12, "#880E4F", rx=6),
        circle(150, 40, 30, tone(d, "#FFF6C8", "#E08A00", "#FFC62E")),
        gloss(120, 128, 40, 16, 0.45),
    ]


def mini_slot(d):
    cabinet = tone(d, "#FF8A65", "#B71C1C", "#E53935")
    return [
        rect(40, 60, 190, 200, cabinet, rx=26),
        rect(58, 100, 154, 90, "#FFFFFF", rx=10),
        *[rect(64 + i * 50, 106, 42, 78, "#ECEFF1", rx=6) for i in range(3)],
        *[polygon(star_points(85 + i * 50, 145, 17, 7, 5), "#FFC62E") for i in range(3)],
        rect(70, 208, 130, 26, "#5E0A0A", rx=13),
        line(240, 80, 240, 170, "#B0BEC5", 10, stroke_linecap="round"), circle(240, 72, 18, "#E53935"),
        circle(236, 240, 44, "#43A047"), rect(228, 212, 16, 56, "#FFFFFF", rx=6), rect(208, 232, 56, 16, "#FFFFFF", rx=6),
    ]


def reel_star(d):
    return mini_slot(d)[:7] + [
        circle(236, 236, 46, tone(d, "#80DEEA", "#00838F")),
        polygon(star_points(236, 236, 32, 14, 5), "#FFFFFF")]


# Entry name → (its picture, its face colours).
ENTRIES = {
    "btn_dice_enter": (prizes.die_face, ("#FFB74D", "#E65100")),
    "btn_lotto_enter": (prizes.lotto_balls, ("#64B5F6", "#0D47A1")),
    "btn_raffle_enter": (prizes.raffle_ticket, ("#FF6F61", "#8E0E1E")),
    "btn_spin_go": (mini_wheel, ("#B14BE8", "#3C096C")),
    "btn_social_enter": (friends, ("#5C8DF6", "#1A237E")),
    "btn_redeem": (cash, ("#9CF06A", "#1E7B2E")),
    "btn_luckybonus": (gift, ("#FF80AB", "#880E4F")),
    "img_piggyBankEntrance": (piggy, ("#FFE082", "#C77800")),
    "btn_collection": (prizes.fruit_bowl, ("#80CBC4", "#00695C")),
    "btn_slots_add": (mini_slot, ("#FFD54A", "#E65100")),
    "btn_free_slots": (reel_star, ("#80DEEA", "#00838F")),
}


def entry(name):
    draw, face = ENTRIES[name]
    d = Doc(200, 200)
    d.add(round_button(d, 100, 96, 92, face))
    d.add(placed(sticker(draw(d), grow=9, shadow_drop=8), 100, 96, 0.5))
    return d


def free_badge():
    d = Doc(120, 56)
    d.add(rect(0, 4, 120, 52, SHADOW, rx=26, opacity=0.5))
    d.add(pill(d, 0, 0, 120, 52, ("#9CF06A", "#2E8B2E"), rim=("#FFF1A6", "#C77800"), rim_width=4))
    return d


def tip_bubble():
    d = Doc(320, 120)
    d.add(path("M30 4 H290 Q316 4 316 30 V70 Q316 96 290 96 H84 L60 118 L62 96 H30 Q4 96 4 70 V30 Q4 4 30 4 Z",
               "#2A0846"))
    d.add(path("M30 10 H290 Q310 10 310 30 V70 Q310 90 290 90 H80 L66 104 L67 90 H30 Q10 90 10 70 V30 Q10 10 30 10 Z",
               d.vertical("#FFFFFF", "#F3E5F5")))
    return d


def new_player_prize():
    d = Doc(360, 460)
    d.add(rays(d, 180, 220, 260, 16, "#FFE27A", 0.25))
    d.add(glow(d, 180, 220, 180, "#FFF3B0", 0.8))
    d.add(placed(sticker(prizes.phone(d), grow=8), 180, 220, 1.35))
    d.add([sparkle(x, y, s, "#FFFFFF", 1) for x, y, s in ((60, 80, 30), (300, 360, 24), (310, 70, 18), (50, 380, 16))])
    return d


def ticker_background():
    d = Doc(1040, 72)
    d.add(dark_capsule(1040, 72, "#FFD54A", 3, 0.8, 0.7))
    return d.add(rect(24, 8, 992, 18, "#FFFFFF", rx=9, opacity=0.06))


def notify_frame():
    d = Doc(900, 680)
    d.add(plate(d, 0, 0, 900, 672, 70, rim_width=14))
    d.add(rect(40, 40, 820, 200, "#FFFFFF", rx=50, opacity=0.06))
    return d


def notify_bell():
    from .symbols import bell
    d = Doc(220, 220)
    d.add(glow(d, 110, 110, 110, "#FFE27A", 0.6))
    d.add(placed(sticker(bell(d), grow=8), 106, 112, 0.62))
    d.add(circle(170, 54, 26, "#FFFFFF"), circle(170, 54, 21, d.vertical("#FF6F61", "#C62828")))
    d.add([path("M%d %d Q%d %d %d %d" % p, "none", stroke="#FFFFFF", stroke_width=7, stroke_linecap="round",
                opacity=0.9) for p in ((30, 70, 18, 100, 28, 132), (192, 110, 206, 136, 194, 164))])
    return d
