#!/usr/bin/env python3
"""Writes the GUI description gui.xml (start-up label "GUI") from the environment files in envs/: one
file per element record of src/game/ui/GuiElementList.h (17 groups, 8 screens, 65 windows), assembled
in record order, because the game binds its records to the environments by position.

Everything is checked before anything is written, and every problem is reported, each naming the
environment file (and line), the control and the bad value:
  - every record has its file, every file its record, and declares the record's kind;
  - every slot is declared, and a named slot (src/game/ui/GuiSlotList.h) holds a control of a class the
    game accepts there (a timer the game starts itself with auto="false"); every control the game
    finds by name is there, of its class;
  - every trigger name of an On* attribute is registered by the game, a trigger that plays a sound
    names a sound, one that opens an environment names one of the description;
  - every model, texture, font and text is declared (start-up labels, fonts, texts); a group
    attribute names a group;
  - every tag is one the control factories make and every attribute one that tag reads.

Usage: make_gui.py [-o OUT] [--root SOURCE_TREE]
  -o OUT    where to write gui.xml (without it, the description is only checked)
  --root    the source tree whose game sources the checks read (default: the one this file is in)
The data build runs it to write ${QX_DATA_DIR}/data/gui/gui.xml."""
import argparse
import os
import sys
from xml.sax.saxutils import quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # nothing of a run is left in the source tree

import guikit  # noqa: E402
import guisources  # noqa: E402

# The plain control of a slot whose file does not lay it out, by the class the slot needs.
PLAIN_ATTRS = {
    "text": dict(font="FONT_BODY", line_len="1.0", horizontal="center", vertical="center"),
    "timer": dict(value="3"),
    "edit": dict(font="FONT_MENU", max_len="63", chars=guikit.NAME_CHARS),
    # The category scroll's three times have no defaults, and it draws with a font of its own.
    "categscroll": dict(font="FONT_BODY", time1="0.6", time2="0.4", time3="0.5"),
}

# Triggers whose parameter names a sound of the sound definitions, and triggers whose parameter names
# an environment of the description (by its kind).
SOUND_TRIGGERS = {"PlaySound", "PlayMusic", "HoverStartSound", "OnOpenIntroQuandrix"}
ENVIRONMENT_TRIGGERS = {"ChangeWindow": "window", "OpenWindow": "window", "ChangeScreen": "screen"}


class Sources:
    """Everything the checks compare against, read from a source tree."""

    def __init__(self, root):
        self.root = root
        self.records = guisources.read_records(root)
        self.slot_list, self.slot_entries = guisources.read_slot_list(root, self.records)
        self.triggers = guisources.read_triggers(root)
        self.labels = guisources.read_labels(root)
        self.fonts = guisources.read_fonts(root)
        self.sounds = guisources.read_sounds(root)
        self.texts = guisources.read_texts(root)
        self.tag_attrs, trig, self.env_attrs, self.root_attrs = guisources.read_control_attributes(root)
        self.trigger_attrs = trig
        self.models = {k for k, p in self.labels.items() if p.lower().endswith(guisources.MODEL_EXTENSIONS)}
        self.textures = {k for k, p in self.labels.items() if p.lower().endswith(guisources.IMAGE_EXTENSIONS)}
        self.names = {kind: {r.name for r in self.records if r.kind == kind} for kind in ("group", "screen", "window")}


SHOWN_FROM = [os.getcwd()]


def shown(path):
    """A path as messages show it: relative to the source tree (or else the working folder) when under it."""
    for base in SHOWN_FROM:
        rel = os.path.relpath(path, base)
        if not rel.startswith(".."):
            return rel
    return path


class Problems:
    def __init__(self):
        self.items = []

    def add(self, where, message):
        self.items.append("%s: %s" % (shown(where) if where else "?", message))


def load_environment(record, path, problems):
    """Runs an environment file; its Env, or None when it could not be read."""
    env = guikit.begin(record, path)
    try:
        with open(path, encoding="utf-8") as f:
            code = compile(f.read(), path, "exec")
        exec(code, {"__file__": path, "__name__": "envs.%s" % record.name})
    except Exception as e:  # a mistake in the file: report it with its line, go on with the others
        tb = e.__traceback__
        line = None
        while tb is not None:
            if tb.tb_frame.f_code.co_filename == path:
                line = tb.tb_lineno
            tb = tb.tb_next
        what = str(e) if isinstance(e, guikit.DeclarationError) else "%s: %s" % (type(e).__name__, e)
        problems.add("%s:%s" % (path, line) if line else path, what)
        return None
    for where, message in env.problems:
        problems.add(where, message)
    if env.kind is None:
        problems.add(path, "declares no environment: call window(), screen() or group() first")
        return None
    return env


def plain_control(rec, n, binds, radio_class, problems, path):
    """The plain control of slot n: the class its slot needs (a static for any), named RECORD_n, with
    the attributes the file binds to it. Radio buttons of one run of slots share a class."""
    s = rec.slot_at(n)
    tags = s.tags if s else ["any"]
    binds = dict(binds or {})
    if tags[0] == "radiobut" and "tag" not in binds:
        if binds:
            problems.add(path, "slot %d: a plain radio button takes no attributes" % n)
        cls, i = radio_class
        return guikit.Control("radiobut", dict(name="%s%d" % (cls, i), class_=cls))
    name = binds.pop("name", "%s_%d" % (rec.name, n))
    tag = binds.pop("tag", tags[0])
    if tag == "any":
        return guikit.Control("static", dict(name=name, **binds))
    attrs = dict(PLAIN_ATTRS.get(tag, {}))
    if tag == "timer" and s and s.not_auto:
        attrs["auto"] = "false"
    attrs.update(binds)
    return guikit.Control(tag, dict(name=name, **attrs))


def assemble(env, problems):
    """The environment's controls in document order: its slots, then what follows them."""
    rec = env.record
    controls = []
    run_start = None
    for n in range(rec.count):
        s = rec.slot_at(n)
        prev = rec.slot_at(n - 1) if n else None
        if s and s.tags[0] == "radiobut":
            if run_start is None or not (prev and prev.tags[0] == "radiobut"):
                run_start = n
        if n in env.placed:
            controls.append(env.placed[n])
        elif n in env.binds or env.plain_rest:
            where = env.bind_where.get(n, env.path)
            c = plain_control(rec, n, env.binds.get(n), ("RB%d_" % run_start, n - run_start)
                              if run_start is not None else None, problems, where)
            c.where = where
            controls.append(c)
        else:
            label = s.label(n) if s else None
            problems.add(env.path, "slot %d%s has no control (lay it out, or env.fill_plain())"
                         % (n, " (%s)" % label if label else ""))
            controls.append(None)
    return controls + env.extras


def split_chain(chain):
    """A trigger list as the engine reads it: (name, parameter) of each non-empty part."""
    out = []
    for part in chain.split(";"):
        if not part:
            continue
        name, _, rest = part.partition("(")
        out.append((name, rest.split(")", 1)[0] if rest else ""))
    return out


def check_triggers(src, where, who, attr, chain, problems):
    for name, param in split_chain(str(chain)):
        if name not in src.triggers:
            problems.add(where, "%s: %s names the unknown trigger %s" % (who, attr, name))
        elif name in SOUND_TRIGGERS and param not in src.sounds:
            problems.add(where, "%s: %s plays the unknown sound %s (%s)" % (who, attr, param, name))
        elif name in ENVIRONMENT_TRIGGERS and param not in src.names[ENVIRONMENT_TRIGGERS[name]]:
            problems.add(where, "%s: %s opens the unknown %s %s (%s)"
                         % (who, attr, ENVIRONMENT_TRIGGERS[name], param, name))


def is_trigger_attr(src, attr):
    return attr in src.trigger_attrs or (attr.startswith("On") and attr[2:3].isupper())


def check_control(src, env, c, problems):
    where = c.where or env.path
    who = "control %s" % (c.name or "<%s>" % c.tag)
    known = src.tag_attrs.get(c.tag)
    if known is None:
        problems.add(where, "%s: unknown tag <%s>" % (who, c.tag))
        known = set()
    if not c.name:
        problems.add(where, "%s: a control needs a name" % who)
    for attr, value in c.attrs.items():
        if known and attr not in known:
            problems.add(where, "%s: <%s> does not read the attribute %s (=%r)" % (who, c.tag, attr, value))
        if is_trigger_attr(src, attr):
            check_triggers(src, where, who, attr, value, problems)
        elif attr == "model" and value not in src.models:
            problems.add(where, "%s: unknown model %s" % (who, value))
        elif attr == "texture" and value not in src.textures:
            problems.add(where, "%s: unknown texture %s" % (who, value))
        elif attr in ("font", "sel_font") and value not in src.fonts:
            problems.add(where, "%s: unknown font %s" % (who, value))
        elif attr == "text" and value not in src.texts:
            problems.add(where, "%s: unknown text %s" % (who, value))
        elif attr == "group" and value not in src.names["group"]:
            problems.add(where, "%s: unknown group %s" % (who, value))


def check_environment(src, env, controls, problems):
    rec = env.record
    for attr, value in env.attrs.items():
        if attr not in src.env_attrs:
            problems.add(env.path, "%s: a %s does not read the attribute %s (=%r)" % (rec.name, rec.kind, attr, value))
        if is_trigger_attr(src, attr):
            check_triggers(src, env.path, rec.name, attr, value, problems)
        elif attr == "start_window" and value not in src.names["window"]:
            problems.add(env.path, "%s: start_window names the unknown window %s" % (rec.name, value))
    for n, c in enumerate(controls):
        if c is None:
            continue
        check_control(src, env, c, problems)
        where = c.where or env.path
        who = "control %s" % c.name
        s = rec.slot_at(n) if n < rec.count else None
        if s and "any" not in s.tags and c.tag not in s.tags:
            problems.add(where, "%s: <%s> in slot %s (%d), where the game expects <%s>"
                         % (who, c.tag, s.label(n), n, "|".join(s.tags)))
        if s and s.not_auto and c.tag == "timer" and c.attrs.get("auto") != "false":
            problems.add(where, "%s: the timer of slot %s (%d) is started by the game: it needs auto=\"false\""
                         % (who, s.label(n), n))
        if c.meant_for:
            m = rec.slots.get(c.meant_for)
            if m is None:
                problems.add(where, "%s: %s has no slot named %s" % (who, rec.name, c.meant_for))
            elif not m.first <= n < m.first + m.count:
                problems.add(where, "%s: meant for slot %s (%d), laid out at %d"
                             % (who, c.meant_for, m.first, n))
    for name, tags in sorted(rec.named.items()):
        found = [c for c in controls if c is not None and c.name == name]
        if not found:
            problems.add(env.path, "%s has no control named %s (the game finds it by name)" % (rec.name, name))
        elif "any" not in tags and found[0].tag not in tags:
            problems.add(found[0].where or env.path, "control %s: <%s>, where the game expects <%s>"
                         % (name, found[0].tag, "|".join(tags)))


def environment_xml(env, controls):
    head = "<%s name=\"%s\"" % (env.kind, env.record.name)
    for k, v in env.attrs.items():
        if v:
            head += " %s=%s" % (k, quoteattr(str(v)))
    lines = ["  %s>" % head]
    lines += ["    " + c.xml() for c in controls]
    lines.append("  </%s>" % env.kind)
    return lines


def build(envs_dir, src, problems):
    """The description's lines, or None when anything is wrong."""
    files = {fn[:-3] for fn in os.listdir(envs_dir) if fn.endswith(".py") and not fn.startswith("_")}
    for stray in sorted(files - {r.name for r in src.records}):
        problems.add(os.path.join(envs_dir, stray + ".py"), "no element record is named %s" % stray)
    out = ['<?xml version="1.0" encoding="ISO-8859-1"?>',
           "<!-- The GUI description (label \"GUI\"), written by data/gui/make_gui.py from the environment "
           "files in data/gui/envs/: edit those. -->",
           '<gui start_screen="LOAD">']
    if "LOAD" not in src.names["screen"]:
        problems.add(os.path.join(HERE, "make_gui.py"), "the start screen LOAD is not a screen record")
    count = 0
    for kind in ("group", "screen", "window"):
        out.append("  <!-- %ss, in the order of the game's records -->" % kind)
        for rec in src.records:
            if rec.kind != kind:
                continue
            path = os.path.join(envs_dir, rec.name + ".py")
            if rec.name not in files:
                problems.add(path, "missing: every element record needs its environment file")
                continue
            env = load_environment(rec, path, problems)
            if env is None:
                continue
            controls = assemble(env, problems)
            check_environment(src, env, controls, problems)
            if None not in controls:
                out += environment_xml(env, controls)
                count += len(controls)
    out.append("</gui>")
    return out, count


def main(argv):
    ap = argparse.ArgumentParser(description="Writes the GUI description from data/gui/envs/.")
    ap.add_argument("-o", "--out", help="where to write gui.xml (checked only without it)")
    ap.add_argument("--root", default=os.path.normpath(os.path.join(HERE, "..", "..")),
                    help="the source tree whose game sources the checks read")
    args = ap.parse_args(argv)
    problems = Problems()
    SHOWN_FROM.insert(0, os.path.abspath(args.root))
    try:
        src = Sources(os.path.abspath(args.root))
    except guisources.SourceError as e:
        print("make_gui: %s" % e, file=sys.stderr)
        return 1
    lines, count = build(os.path.join(HERE, "envs"), src, problems)
    if problems.items:
        for p in problems.items:
            print(p, file=sys.stderr)
        print("make_gui: %d problems; nothing written" % len(problems.items), file=sys.stderr)
        return 1
    summary = "make_gui: %d environments, %d controls, slot list %s (%d entries), %d triggers; 0 problems" % (
        len(src.records), count, shown(src.slot_list), src.slot_entries, len(src.triggers))
    if args.out:
        os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
        tmp = args.out + ".tmp"
        with open(tmp, "w", encoding="latin-1") as f:
            f.write("\n".join(lines) + "\n")
        os.replace(tmp, args.out)
        summary += "; wrote %s" % shown(args.out)
    print(summary)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
