"""The picture "wechat.png" at the top of the assets folder: the WeChat QR code that the WeChat page saves to
the photo album, made by qrencode from the same address as the code on the page."""
import os

from main import wechat_code
from pkglib import Job

PICTURE = "wechat.png"
MODULE_PX = "12"   # pixels per QR module: a code of about 400 px that any phone camera reads
MARGIN = "2"


def build(assets_root, context):
    job = Job(os.path.join(assets_root, PICTURE),
              [["qrencode", "-t", "PNG", "-s", MODULE_PX, "-m", MARGIN, "-o", "{out}", wechat_code.url()]])
    _, failed = context["cache"].run([job], workers=context["workers"])
    return failed
