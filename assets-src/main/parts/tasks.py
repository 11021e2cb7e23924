"""The daily-task page DailyTask: a dimmed sheet, a panel with its bilingual title, the close button
`btnClose` and three task rows `task1` to `task3` (DailyTaskSlot). A row has the task's picture `view` and
its description `desc` (20 frames each, frame = the task's idx; the descriptions in English and Chinese),
and the status badge `status`: frame 1 an open task (a grey ring with the coin it will pay), frame 2 a done
task (green, with the coin `star` to collect over a tick, which shows once code hides the coin).
"""
from pkglib import circle, rect
from .. import bilingual
from ..rewardart import CX, CY, close_button, panel, picture, sheet

# idx: (picture, English, Chinese), in the order of the task ids 1001 to 1020.
TASKS = [
    ("1f954", "Dig up all the potatoes", "挖出所有的土豆"),
    ("1f420", "Match the sea animals' shadows", "配对海洋动物的影子"),
    ("1f34a", "Pick the oranges", "摘下所有的橙子"),
    ("1f423", "Hatch the chick", "孵出小鸡"),
    ("1f984", "Colour the unicorn", "给独角兽涂颜色"),
    ("1f431", "Feed the cat", "喂小猫吃东西"),
    ("1f987", "Join the dots of the bat", "连线画出蝙蝠"),
    ("1f366", "Join the dots of the ice cream", "连线画出冰淇淋"),
    ("1f955", "Dig up all the carrots", "挖出所有的胡萝卜"),
    ("1f34e", "Pick the apples", "摘下所有的苹果"),
    ("1f355", "Make a pizza", "做一个披萨"),
    ("1f648", "Play hide and seek", "玩捉迷藏"),
    ("1f332", "Match the forest animals' shadows", "配对森林动物的影子"),
    ("1f430", "Feed the rabbit", "喂小兔子吃东西"),
    ("1f3ac", "Watch the cartoon", "看一集动画片"),
    ("1f4dd", "Get three review cards right", "复习答对三张卡片"),
    ("1f99a", "Colour the peacock", "给孔雀涂颜色"),
    ("1f995", "Hatch the dinosaur", "孵出小恐龙"),
    ("1f382", "Bake a cake", "烤一个蛋糕"),
    ("270f", "Trace a letter", "描一个字母"),
]
COIN = "1fa99"
PANEL_W, PANEL_H = 1500, 900
PANEL_Y = CY + 30
ROW_W, ROW_H = 1320, 210
ROW_YS = [PANEL_Y - 230, PANEL_Y + 10, PANEL_Y + 250]
VIEW_X, DESC_X, STATUS_X = -540, -400, 520
DESC_W = 820


def add_slot(package, twemoji_dir, errors):
    pictures = package.state_clip("DailyTaskView", len(TASKS)).layer("picture")
    texts = package.state_clip("DailyTaskDesc", len(TASKS)).layer("text")
    for idx, (code, english, chinese) in enumerate(TASKS, 1):
        name = picture(package, twemoji_dir, code, 150, errors, "tasks")
        if name:
            pictures.place(name, idx)
        text = bilingual.text_clip(package, f"DailyTaskDesc{idx}", english, chinese, DESC_W, 46, color="#5a3e1b",
                                   y=-30)
        texts.place(text.name, idx, x=DESC_W / 2)

    package.shape("DailyTaskOpen", [circle(0, 6, 78, fill="#00000025"),
                                    circle(0, 0, 78, fill="#eeeeee", stroke=["#b8b8b8", 8])])
    package.shape("DailyTaskDone", [circle(0, 6, 78, fill="#00000030"),
                                    circle(0, 0, 78, fill="#5cd65c", stroke=["#ffffff", 8])])
    coin = picture(package, twemoji_dir, COIN, 110, errors, "tasks")
    faded = picture(package, twemoji_dir, COIN, 90, errors, "tasks")
    star = package.state_clip("DailyTaskStar", 1)
    if coin:
        star.layer("coin").place(coin, 1)
    status = package.state_clip("DailyTaskStatus", 2)
    status.layer("badge").place("DailyTaskOpen", 1)
    status.layer("badge").place("DailyTaskDone", 2)
    if faded:
        status.layer("faded").place(faded, 1, alpha=0.35)
    tick = picture(package, twemoji_dir, "2714", 90, errors, "tasks")
    if tick:
        status.layer("tick").place(tick, 2)
    status.layer("star").place("DailyTaskStar", 2)

    package.shape("DailyTaskRow", [
        rect(-ROW_W / 2, -ROW_H / 2 + 8, ROW_W, ROW_H, fill="#00000020", radius=50),
        rect(-ROW_W / 2, -ROW_H / 2, ROW_W, ROW_H, fill="#ffffff", stroke=["#9ad0ff", 6], radius=50),
        circle(VIEW_X, 0, 88, fill="#e8f4ff"),
    ])
    row = package.state_clip("DailyTaskSlot", 1)
    row.layer("row").place("DailyTaskRow", 1)
    row.layer("view").place("DailyTaskView", 1, x=VIEW_X)
    row.layer("desc").place("DailyTaskDesc", 1, x=DESC_X)
    row.layer("status").place("DailyTaskStatus", 1, x=STATUS_X)


def add(package, twemoji_dir):
    errors = []
    add_slot(package, twemoji_dir, errors)
    sheet(package, "DailyTaskSheet", "#00000080")
    panel(package, "DailyTaskPanel", PANEL_W, PANEL_H, "#f2f9ff", "#2d9cdb")
    package.shape("DailyTaskRibbon", [
        rect(-400, -70 + 8, 800, 140, fill="#00000030", radius=70),
        rect(-400, -70, 800, 140, fill="#2d9cdb", stroke=["#ffffff", 8], radius=70),
    ])
    bilingual.text_clip(package, "DailyTaskTitle", "Daily Tasks", "每日任务", 760, 64, y=-44)
    page = package.state_clip("DailyTask", 1, cls="DailyTask")
    page.layer("sheet").place("DailyTaskSheet", 1)
    page.layer("panel").place("DailyTaskPanel", 1, x=CX, y=PANEL_Y)
    page.layer("ribbon").place("DailyTaskRibbon", 1, x=CX, y=PANEL_Y - PANEL_H / 2)
    page.layer("title").place("DailyTaskTitle", 1, x=CX, y=PANEL_Y - PANEL_H / 2)
    for n, y in enumerate(ROW_YS, 1):
        page.layer(f"task{n}").place("DailyTaskSlot", 1, x=CX, y=y)
    page.layer("btnClose").place(close_button(package), 1, x=CX + PANEL_W / 2 - 30, y=PANEL_Y - PANEL_H / 2 + 30)
    return errors
