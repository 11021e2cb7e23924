"""The heads-up layer and the pages of the online services:

- "CrossPromo": the layer over every page, in design coordinates (1920 x 1080), its buttons at the corners
  they are pinned to: `wechat` (a "ButtonWechat", a green speech-bubble button), `btnHome`, `btnSetting`
  (a "SettingPage": the gear `btn` over the drop-down `view` with `btnHome` and `btnDailyTask` in a
  100 x 279 column) at the top right, `btnMore` at the bottom left.
- "WechatInfo": a full page on the 2350 x 1440 canvas: a dimmed backdrop, a card with the WeChat QR code
  `wechat` (drawn from the same address as wechat.png) and the lines that say how to save it.
- "NetworkMonitor": the network overlay, in stage pixels: `bg` (1920 x 1080), `btnClose`, `hintView` with
  `retryBtn`, `waitView`, and `loadingProgressView` with `loadedTxt`, `totalTxt`, `progressTxt` and the
  100-frame `progressBar` (frame n filled n %).
"""
import subprocess

from main import wechat_code
from pkglib import circle, path, rect

DESIGN_W, DESIGN_H = 1920, 1080
CANVAS_W, CANVAS_H = 2350, 1440
CENTRE_X, CENTRE_Y = 215 + 960, 180 + 540
BUTTON_R = 56
TOP_Y = 86
RIGHT_XS = {"wechat": DESIGN_W - 90, "btnHome": DESIGN_W - 230, "btnSetting": DESIGN_W - 370}
MORE_AT = (90, DESIGN_H - 86)
DROP_W, DROP_H = 100, 279  # the drop-down column; the gear's window shows it from the top
DROP_TOP = 40
QR_SIDE = 520
CARD_W, CARD_H = 900, 1000
BAR_W, BAR_H, BAR_FRAMES = 600, 36, 100

GREEN, WHITE, INK = "#2dc100", "#ffffff", "#35424a"


def _round_button(package, name, face, items):
    package.shape(f"{name}Face", [circle(0, 5, BUTTON_R, fill="#00000033"),
                                  circle(0, 0, BUTTON_R, fill=face, stroke=[WHITE, 6]), *items])
    clip = package.state_clip(name, 1)
    clip.layer("face").key(1, f"{name}Face")
    return clip


def _qr_svg():
    out = subprocess.run(["qrencode", "-t", "SVG", "-m", "2", "-o", "-", wechat_code.url()], capture_output=True)
    if out.returncode != 0:
        return None, f"hud: qrencode failed: {out.stderr.decode(errors='replace').strip()}"
    return out.stdout, None


def _cross_promo(package):
    bubble = [path([(-30, -22), (30, -22), (30, 14), (-6, 14), (-20, 28), (-18, 14), (-30, 14)], fill=WHITE),
              circle(-12, -4, 5, fill=GREEN), circle(12, -4, 5, fill=GREEN)]
    wechat = _round_button(package, "ButtonWechat", GREEN, bubble)
    wechat.cls = "ButtonWechat"
    _round_button(package, "HudHome", "#ff9f1c", [path([(0, -30), (30, 0), (18, 0), (18, 26), (-18, 26), (-18, 0),
                                                        (-30, 0)], fill=WHITE)])
    _round_button(package, "HudMore", "#7b61ff", [circle(-18, 0, 7, fill=WHITE), circle(0, 0, 7, fill=WHITE),
                                                  circle(18, 0, 7, fill=WHITE)])
    package.shape("SettingGear", [circle(0, 5, BUTTON_R, fill="#00000033"),
                                  circle(0, 0, BUTTON_R, fill="#4aa3df", stroke=[WHITE, 6]),
                                  circle(0, 0, 26, fill=WHITE), circle(0, 0, 11, fill="#4aa3df")])
    package.shape("SettingDrop", [rect(0, 0, DROP_W, DROP_H, fill="#fffaf0", stroke=["#4aa3df", 4], radius=22)])
    _round_button(package, "SettingHome", "#ff9f1c", [path([(0, -24), (24, 0), (14, 0), (14, 20), (-14, 20),
                                                            (-14, 0), (-24, 0)], fill=WHITE)])
    _round_button(package, "SettingTask", "#e64980", [rect(-18, -22, 36, 44, fill=WHITE, radius=6),
                                                      path([(-10, 0), (-3, 8), (12, -10)], stroke=["#e64980", 5],
                                                           closed=False)])
    drop = package.state_clip("SettingView", 1)
    drop.layer("bg").key(1, "SettingDrop")
    drop.layer("btnHome").key(1, "SettingHome", x=DROP_W / 2, y=DROP_TOP + 60, scaleX=0.7, scaleY=0.7)
    drop.layer("btnDailyTask").key(1, "SettingTask", x=DROP_W / 2, y=DROP_TOP + 170, scaleX=0.7, scaleY=0.7)
    gear = package.state_clip("SettingPage", 1, cls="SettingPage")
    gear.layer("view").key(1, "SettingView", x=-DROP_W / 2, y=BUTTON_R - 10)
    gear.layer("btn").key(1, "SettingGear")

    hud = package.state_clip("CrossPromo", 1, cls="CrossPromo")
    hud.layer("btnHome").key(1, "HudHome", x=RIGHT_XS["btnHome"], y=TOP_Y)
    hud.layer("btnSetting").key(1, "SettingPage", x=RIGHT_XS["btnSetting"], y=TOP_Y)
    hud.layer("wechat").key(1, "ButtonWechat", x=RIGHT_XS["wechat"], y=TOP_Y)
    hud.layer("btnMore").key(1, "HudMore", x=MORE_AT[0], y=MORE_AT[1])


def _wechat_page(package, qr):
    package.shape("WechatBackdrop", [rect(0, 0, CANVAS_W, CANVAS_H, fill="#1d2b22cc")])
    package.shape("WechatCard", [
        rect(-CARD_W / 2, -CARD_H / 2 + 14, CARD_W, CARD_H, fill="#00000040", radius=60),
        rect(-CARD_W / 2, -CARD_H / 2, CARD_W, CARD_H, fill=WHITE, stroke=[GREEN, 14], radius=60)])
    package.image("WechatCodePicture", "pictures/wechat_qr.svg", (QR_SIDE, QR_SIDE), content=qr)
    code = package.state_clip("WechatCode", 1)  # a clip, so that a press on the picture targets the code
    code.layer("picture").key(1, "WechatCodePicture")
    package.text("WechatTitle", "微信扫一扫，关注我们", size=58, color=GREEN, width=CARD_W - 80)
    package.text("WechatTitleEn", "Scan to add us on WeChat", size=40, color=INK, width=CARD_W - 80)
    package.text("WechatHint", "长按二维码保存到手机相册", font="Sans", size=40, color=INK, width=CARD_W - 80)
    page = package.state_clip("WechatInfo", 1, cls="WechatInfo")
    page.layer("bg").key(1, "WechatBackdrop")
    page.layer("card").key(1, "WechatCard", x=CENTRE_X, y=CENTRE_Y)
    left = CENTRE_X - (CARD_W - 80) / 2
    page.layer("title").key(1, "WechatTitle", x=left, y=CENTRE_Y - CARD_H / 2 + 50)
    page.layer("titleEn").key(1, "WechatTitleEn", x=left, y=CENTRE_Y - CARD_H / 2 + 130)
    page.layer("wechat").key(1, "WechatCode", x=CENTRE_X, y=CENTRE_Y + 20)
    page.layer("hint").key(1, "WechatHint", x=left, y=CENTRE_Y + QR_SIDE / 2 + 40)


def _network_monitor(package):
    package.shape("NetBg", [rect(0, 0, DESIGN_W, DESIGN_H, fill="#203040e6")])
    package.shape("NetPanel", [rect(-420, -200, 840, 400, fill="#fffaf0", stroke=["#4aa3df", 10], radius=40)])
    package.shape("NetCloseFace", [circle(0, 0, 50, fill="#ff5a5f", stroke=[WHITE, 6]),
                                   path([(-18, -24), (0, -6), (18, -24), (24, -18), (6, 0), (24, 18), (18, 24),
                                         (0, 6), (-18, 24), (-24, 18), (-6, 0), (-24, -18)], fill=WHITE)])
    close = package.state_clip("NetClose", 1)
    close.layer("face").key(1, "NetCloseFace")
    package.shape("NetRetryFace", [rect(-150, -50, 300, 100, fill="#3cc45a", radius=50)])
    package.text("NetRetryText", "重试 Retry", size=40, color=WHITE, width=300)
    retry = package.state_clip("NetRetry", 1)
    retry.layer("face").key(1, "NetRetryFace")
    retry.layer("text").key(1, "NetRetryText", x=-150, y=-26)
    package.text("NetHintText", "网络不可用 No network", size=52, color=INK, width=760)
    hint = package.state_clip("NetHint", 1)
    hint.layer("panel").key(1, "NetPanel")
    hint.layer("text").key(1, "NetHintText", x=-380, y=-130)
    hint.layer("retryBtn").key(1, "NetRetry", y=80)
    package.text("NetWaitText", "正在连接… Connecting…", size=52, color=INK, width=760)
    wait = package.state_clip("NetWait", 1)
    wait.layer("panel").key(1, "NetPanel")
    wait.layer("text").key(1, "NetWaitText", x=-380, y=-30)
    package.shape("NetBarBack", [rect(0, 0, BAR_W, BAR_H, fill="#dde6ee", radius=BAR_H / 2)])
    package.shape("NetBarFill", [rect(0, 0, BAR_W, BAR_H, fill="#3cc45a", radius=BAR_H / 2)])
    bar = package.state_clip("NetProgressBar", BAR_FRAMES)
    bar.layer("back").key(1, "NetBarBack")
    fill = bar.layer("fill")
    fill.key(1, "NetBarFill", scaleX=0.0)
    for frame in range(2, BAR_FRAMES + 1):
        fill.key(frame, scaleX=frame / BAR_FRAMES)
    for name in ("loadedTxt", "totalTxt", "progressTxt"):
        package.text(f"Net_{name}", "", size=44, color=INK, width=200)
    progress = package.state_clip("NetProgress", 1)
    progress.layer("panel").key(1, "NetPanel")
    progress.layer("progressBar").key(1, "NetProgressBar", x=-BAR_W / 2, y=-20)
    progress.layer("loadedTxt").key(1, "Net_loadedTxt", x=-300, y=50)
    progress.layer("totalTxt").key(1, "Net_totalTxt", x=-100, y=50)
    progress.layer("progressTxt").key(1, "Net_progressTxt", x=100, y=50)
    monitor = package.state_clip("NetworkMonitor", 1, cls="NetworkMonitor")
    monitor.layer("bg").key(1, "NetBg")
    monitor.layer("loadingProgressView").key(1, "NetProgress", x=DESIGN_W / 2, y=DESIGN_H / 2)
    monitor.layer("hintView").key(1, "NetHint", x=DESIGN_W / 2, y=DESIGN_H / 2)
    monitor.layer("waitView").key(1, "NetWait", x=DESIGN_W / 2, y=DESIGN_H / 2)
    monitor.layer("btnClose").key(1, "NetClose", x=90, y=86)


def add(package, twemoji_dir):
    qr, error = _qr_svg()
    if error:
        return [error]
    _cross_promo(package)
    _wechat_page(package, qr)
    _network_monitor(package)
    return []
