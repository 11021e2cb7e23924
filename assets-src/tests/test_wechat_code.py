"""The WeChat QR picture of the built assets reads back, with a QR reader, as the address it was made from."""
import os
import shutil
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

from main import wechat_code  # noqa: E402
from packages import wechat  # noqa: E402

ASSETS = os.environ.get("QUILL_ASSETS_DIR") or os.path.join(os.path.dirname(os.path.dirname(HERE)), "build", "assets")


class WechatCode(unittest.TestCase):
    @unittest.skipUnless(shutil.which("zbarimg"), "zbarimg (zbar-tools) is not installed")
    def test_the_picture_reads_back_as_its_address(self):
        out = subprocess.run(["zbarimg", "-q", "--raw", os.path.join(ASSETS, wechat.PICTURE)],
                             capture_output=True, text=True)
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertEqual(out.stdout.strip(), wechat_code.url())


if __name__ == "__main__":
    unittest.main()
