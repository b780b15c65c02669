"""The developer's overlay on test runs: collision boxes, immortality, a
bonus letter per press, a reset of the timing statistics; the run's clocks,
its course section's sets and the world speed."""

import scene_kit
from scene_kit import control_button, node, sprite, ttf_label

BUTTONS = (("Col box", "m_pGEControlShowColBoxButton", "actionShowColBoxButtonClick:"),
           ("Immortal", "m_pGEControlImmortalButton", "actionImmortalButtonClick:"),
           ("Fever +1", "m_pGEControlFeverComboButton", "actionFeverComboButtonClick:"),
           ("Reset prof", "m_pGEControlResetProfile", "actionResetProfileButtonClick:"))
LABELS = (("m_pGELabelPlayTime", "Time = 0:0 (0)"), ("m_pGELabelRunningTime", "RunTime = 0:0 (0)"),
          ("m_pGELabelPlatformSetId", "PfSet ID = "), ("m_pGELabelJellyTypeSetId", "Jelly ID = "),
          ("m_pGELabelWorldSpeedRate", "SpdRate = 1"))


def overlay():
    children = [control_button(title, selector, 52, 104 + 34 * k, "tr", member=member)
                for k, (title, member, selector) in enumerate(BUTTONS)]
    children.append(sprite("playing.plist", "play_debug_immortal.png", 110, 138, "tr",
                           member="m_pGESpriteImmortalMark", shown=False))
    children += [ttf_label(text, 10, 8, 140 + 13 * k, "tl", at=(0, 0.5), member=member, translated=False)
                 for k, (member, text) in enumerate(LABELS)]
    children.append(ttf_label("", 10, 50, 4, "pct", at=(0.5, 0), member="m_pGELabelBottomConsole",
                              translated=False))
    return node("GELayer", scene_kit.full_size(), children=children)


def document():
    return scene_kit.document(overlay())
