"""The lobby's offline panel: the network state, the player's score on this
device, and buttons to log in or to open the settings."""

import scene_kit
from screen_kit import LOBBY, RANK, button, label, menu, number, panel_root, picture, scale

W, H = 292, 280
NET = (146, 198)


def document():
    children = [
        menu(button(RANK, "main_rank_btn_network.png", "actionRefreshNetwork", NET[0], NET[1], scale_by=1.5),
             button(LOBBY, "main_btn_blue.png", "actionLogin", 80, 40, caption="Log in", member="m_pMenuitemLogin"),
             button(LOBBY, "main_btn_grey.png", "actionSetting", 212, 40, caption="Settings")),
        picture(RANK, "main_rank_net_on.png", NET[0], NET[1] + 1, member="m_pSpriteNetworkOn", shown=False,
                extra=[scale(1.5)]),
        picture(RANK, "main_rank_net_off.png", NET[0], NET[1] + 1, member="m_pSpriteNetworkOff", shown=False,
                extra=[scale(1.5)]),
        picture(RANK, "main_rank_net_ing.png", NET[0], NET[1] + 1, member="m_pSpriteNetworkIng", extra=[scale(1.5)]),
        label("You are playing offline. Your runs count on this device until you log in.", 11, W / 2.0, 146,
              box=(250, 40)),
        label("Your score", 11, W / 2.0, 112),
        number("0", W / 2.0, 92, member="m_pLabelScore", extra=[scale(1.3)]),
    ]
    return scene_kit.document(panel_root(W, H, title="Offline", children=children))
