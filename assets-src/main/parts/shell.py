"""The app's root clip: its one frame holds the launch screen, shown from the first frame of the run."""


def add(package, twemoji_dir):
    shell = package.state_clip("MainApp", 1, cls="MainApp")
    shell.layer("launchScreen").place("LaunchScreen", 1)
    return []
