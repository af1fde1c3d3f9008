#!/usr/bin/env python3
"""The GUI description's generator refuses mistakes: a copy of data/gui (generator, kit, environment
files) written as it is must succeed; the same copy with a mistyped trigger name, an unknown texture
label and a control of the wrong class for its slot planted must fail, and name all three in one run,
each with its environment file, its control and the bad value, and write nothing.

Usage: make_gui_strict.py SOURCE_TREE WORK_FOLDER"""
import os
import shutil
import subprocess
import sys

SOURCE, WORK = sys.argv[1], sys.argv[2]
GUI = os.path.join(SOURCE, "data", "gui")
failures = []


def copy(dest):
    shutil.rmtree(dest, ignore_errors=True)
    os.makedirs(dest)
    # The generator, the kit and the kit modules beside it (kit_*.py).
    for f in sorted(os.listdir(GUI)):
        if f.endswith(".py"):
            shutil.copy(os.path.join(GUI, f), dest)
    shutil.copytree(os.path.join(GUI, "envs"), os.path.join(dest, "envs"))


def plant(dest, env, old, new):
    """Replaces old (which must occur once) by new in one environment file."""
    path = os.path.join(dest, "envs", env + ".py")
    with open(path) as f:
        text = f.read()
    if text.count(old) != 1:
        failures.append("%s.py: expected %r once to plant a mistake" % (env, old))
        return
    with open(path, "w") as f:
        f.write(text.replace(old, new))


def run(dest):
    out = os.path.join(dest, "out", "gui.xml")
    p = subprocess.run([sys.executable, os.path.join(dest, "make_gui.py"), "--root", SOURCE, "-o", out],
                       capture_output=True, text=True)
    return p.returncode, p.stdout + p.stderr, os.path.exists(out)


# The files as they are.
good = os.path.join(WORK, "good")
copy(good)
rc, text, wrote = run(good)
if rc != 0 or not wrote or "0 problems" not in text:
    failures.append("the unmodified copy did not succeed (exit %d):\n%s" % (rc, text))

# Three mistakes at once.
bad = os.path.join(WORK, "bad")
copy(bad)
plant(bad, "PAUSE_GAME_POPUP", 'button("RESUME", "0,-0.15,1", "ResumeGame"', 'button("RESUME", "0,-0.15,1", "ResumeGam"')
plant(bad, "INTRO_QAX_LOGO", 'texture="TEX_LOGO_QAX"', 'texture="TEX_LOGO_QAZ"')
plant(bad, "MAIN_MENU", 'el("animation", "AVATAR"', 'el("static", "AVATAR"')
rc, text, wrote = run(bad)
if rc == 0:
    failures.append("the planted mistakes were accepted:\n%s" % text)
if wrote:
    failures.append("a description was written despite the mistakes")
expected = [
    ("the mistyped trigger", ("PAUSE_GAME_POPUP.py", "control RESUME", "ResumeGam")),
    ("the unknown texture", ("INTRO_QAX_LOGO.py", "control QAX_LOGO", "TEX_LOGO_QAZ")),
    ("the wrong class", ("MAIN_MENU.py", "control AVATAR", "<static>", "AVATAR", "<animation>")),
]
lines = text.splitlines()
for what, parts in expected:
    if not any(all(p in line for p in parts) for line in lines):
        failures.append("no line names %s with %s:\n%s" % (what, ", ".join(parts), text))
if "3 problems" not in text:
    failures.append("expected exactly the 3 planted problems:\n%s" % text)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print(text.strip())
print("make_gui_strict: the good copy is written, the three planted mistakes are all named")
