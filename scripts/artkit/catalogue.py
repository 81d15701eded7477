"""Every sprite scripts/make-art writes: (atlas, name, document), and the slice borders per atlas."""
from . import cards, celebrations, lobby, machine, prizes, shared, slot_panel, symbols, theme_symbols, themes, wheel


def sprites():
    yield from _normal_symbols()
    yield from _theme_symbols()
    yield from _theme_panels()
    yield from _cards()
    yield from _slot_panel()
    yield from _shared()
    yield from _wheel()
    yield from _celebrations()
    yield from _lobby()


def slices():
    return {
        "slots": {"img_bar_bg": [20, 18, 20, 18], "img_bar_dice": [20, 18, 20, 18], "img_bar_blitz": [20, 18, 20, 18],
                  "img_tips_bg": [45, 40, 45, 40], "img_count_bg": [47, 40, 47, 40]},
        "wheel": {"img_item_bar_bg": [14, 12, 14, 12], "img_item_bar": [14, 12, 14, 12],
                  "img_reward_panel": [100, 100, 100, 100]},
        "topbar": {"img_ticker_bg": [36, 30, 36, 30]},
        "notify": {"img_notify_frame": [90, 90, 90, 90]},
        "common": {"img_offer_panel": [90, 90, 90, 90], "btn_watch_ad": [130, 70, 72, 76]},
    }


def _normal_symbols():
    for number, draw in symbols.NORMAL.items():
        yield "normal", "img_%d" % number, symbols.symbol(draw)
        yield "normal", "img_%d_blur" % number, symbols.blurred(draw)


def _theme_symbols():
    for theme, draws in theme_symbols.BY_THEME.items():
        for number, draw in zip((5, 6, 7), draws):
            jackpot = number == 7
            yield str(theme), "img_%d" % number, symbols.symbol(draw, jackpot)
            yield str(theme), "img_%d_blur" % number, symbols.blurred(draw, jackpot)


def _theme_panels():
    for theme in themes.THEMES:
        atlas = str(theme.number)
        yield atlas, "img_bg_slots", machine.machine(theme)
        yield atlas, "img_bg", machine.background(theme)
        yield atlas, "img_title", machine.title(theme)
        yield atlas, "img_bg_jackpot", machine.jackpot_panel(theme)


def _cards():
    for theme in themes.THEMES:
        yield "slots_card", "img_slots_icon_%d" % theme.number, cards.icon(theme)
    for size in (1, 2, 3):
        yield "slots_card", "img_slots_card_%d" % size, cards.frame(size)
    yield "slots_card", "img_admask", cards.lock_mask()
    yield "slots_card", "img_ad", cards.ad_badge()
    yield "slots_card", "img_bg_count", cards.count_background()


def _slot_panel():
    yield "slots", "btn_spin", slot_panel.spin_button()
    yield "slots", "btn_stop", slot_panel.stop_button()
    yield "slots", "btn_back", slot_panel.back_button()
    yield "slots", "img_count_bg", slot_panel.count_plate()
    yield "slots", "img_tips_bg", slot_panel.tips_plate()
    yield "slots", "img_side_panel", slot_panel.side_panel()
    yield "slots", "icon_dice", slot_panel.dice_icon()
    yield "slots", "icon_blitz", slot_panel.blitz_icon()
    yield "slots", "img_bar_bg", slot_panel.bar_trough()
    yield "slots", "img_bar_dice", slot_panel.bar_fill(("#FFE27A", "#F57C00"))
    yield "slots", "img_bar_blitz", slot_panel.bar_fill(("#80F0FF", "#1565C0"))
    yield "slots", "img_dice_marker", slot_panel.dice_marker()
    yield "slots", "img_reel_glow", slot_panel.reel_glow()
    yield "slots", "img_frame_lights", slot_panel.frame_lights()
    yield "slots", "img_win_flash", slot_panel.win_flash()


def _shared():
    yield "common", "img_offer_panel", shared.offer_panel()
    yield "common", "btn_watch_ad", shared.watch_button()
    yield "common", "icon_video", shared.video_icon()
    yield "common", "img_guide_hand", shared.guide_hand()
    yield "common", "img_redpoint", shared.red_point()


def _wheel():
    yield "wheel", "img_wheel_bg", wheel.background()
    yield "wheel", "img_wheel_title", wheel.title_plate()
    yield "wheel", "img_wheel_board", wheel.board()
    yield "wheel", "img_sector_chips", wheel.prize(prizes.chips_pile, glow_colour="#FFE27A")
    yield "wheel", "img_sector_fruit", wheel.prize(prizes.fruit_bowl, glow_colour="#C8F7A0")
    yield "wheel", "img_sector_money", wheel.prize(prizes.coin_pile, glow_colour="#FFE27A")
    for number, draw in enumerate(prizes.ITEMS, start=1):
        yield "wheel", "img_spin_item_%d" % number, wheel.prize(draw, size=160)
    yield "wheel", "img_selected", wheel.highlight()
    yield "wheel", "btn_spin_start", wheel.start_button(free=False)
    yield "wheel", "img_not_ad", wheel.start_button(free=True)
    yield "wheel", "img_item_bg", wheel.item_plate()
    yield "wheel", "img_item_bar_bg", wheel.item_bar_trough()
    yield "wheel", "img_item_bar", wheel.item_bar()
    yield "wheel", "img_puzzle_icon", wheel.puzzle_icon()
    yield "wheel", "img_reward_panel", wheel.reward_panel()
    yield "wheel", "img_fly_trail", wheel.fly_trail()


def _celebrations():
    yield "bigwin", "img_win_rays", celebrations.win_rays()
    yield "bigwin", "img_bigwin_plate", celebrations.win_plate(epic=False)
    yield "bigwin", "img_epicwin_plate", celebrations.win_plate(epic=True)
    yield "bigwin", "img_amount_bg", celebrations.amount_band()
    yield "particles", "particle_coin", celebrations.particle_coin()
    yield "particles", "particle_chip", celebrations.particle_chip()
    yield "particles", "particle_star", celebrations.particle_star()
    yield "particles", "particle_spark", celebrations.particle_spark()


def _lobby():
    for name in lobby.ENTRIES:
        yield "main", name, lobby.entry(name)
    yield "main", "img_badge_free", lobby.free_badge()
    yield "main", "img_tip_bubble", lobby.tip_bubble()
    yield "main", "img_new_player_prize", lobby.new_player_prize()
    yield "topbar", "img_ticker_bg", lobby.ticker_background()
    yield "notify", "img_notify_frame", lobby.notify_frame()
    yield "notify", "img_notify_bell", lobby.notify_bell()
