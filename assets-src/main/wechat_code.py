"""The address behind the WeChat QR code: the setting QUILL_WECHAT_URL (the build passes it through), else
the maker's default. The code is drawn into the WeChat page and written as wechat.png from this one address."""
import os

DEFAULT_URL = "https://weixin.qq.com/"


def url():
    return os.environ.get("QUILL_WECHAT_URL") or DEFAULT_URL
