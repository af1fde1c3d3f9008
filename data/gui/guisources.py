"""What the GUI description is checked against, read from the game's own sources: the element records
(src/game/ui/GuiElementList.h), the named slots (src/game/ui/GuiSlotList.h), the registered trigger
names (the trigger tables of src/game and the in-game X-macro list), the start-up file labels, the
fonts, sounds and texts of the data folders, and the attributes each control tag reads (the engine's
and the game's control sources). make_gui.py reads them once per run; every reader fails with a
SourceError naming the file when it cannot make sense of it, so a changed source never weakens a check
without a word."""
import os
import re
import xml.etree.ElementTree as ET


class SourceError(Exception):
    """A source the checks rely on could not be read."""


def _read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError as e:
        raise SourceError("%s: %s" % (path, e.strerror))


def strip_cpp_comments(text):
    """C++ text with its comments blanked (string literals kept, line breaks kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


# ---------------------------------------------------------------------------------------------------
# Element records and slots.

class Record:
    """One element record: its name, kind ("group", "screen" or "window"), control count, and the
    named slots and named controls the game reaches in it."""

    def __init__(self, name, kind, count, index):
        self.name, self.kind, self.count, self.index = name, kind, count, index
        self.slots = {}  # slot name -> Slot
        self.named = {}  # control name -> list of tags ("any" for any)

    def slot_at(self, n):
        """The named slot that covers slot number n, or None."""
        for s in self.slots.values():
            if s.first <= n < s.first + s.count:
                return s
        return None


class Slot:
    """A run of COUNT slots from FIRST that the game reaches by NAME, and the tags it accepts."""

    def __init__(self, record, name, first, count, tags, not_auto, where):
        self.record, self.name, self.first, self.count = record, name, first, count
        self.tags, self.not_auto, self.where = tags, not_auto, where

    def label(self, n):
        """The slot's name for slot number n: NAME, or NAME+i inside a run."""
        return self.name if self.count == 1 else "%s+%d" % (self.name, n - self.first)


def read_records(root):
    path = os.path.join(root, "src", "game", "ui", "GuiElementList.h")
    recs = []
    for m in re.finditer(r"^\s*QX_GUI_RECORD\(\s*(\w+)\s*,\s*GUI_ELEMENT_(GROUP|SCREEN|WINDOW)\s*,\s*(\d+)\s*\)",
                         strip_cpp_comments(_read(path)), re.M):
        recs.append(Record(m.group(1), m.group(2).lower(), int(m.group(3)), len(recs)))
    if not recs:
        raise SourceError("%s: no QX_GUI_RECORD lines" % path)
    return recs


SLOT_RE = re.compile(r'QX_GUI_SLOT\(\s*(\w+)\s*,\s*(\w+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*"([\w|]+)"\s*,\s*(\w+)\s*\)')
NAMED_RE = re.compile(r'QX_GUI_NAMED\(\s*(\w+)\s*,\s*(\w+)\s*,\s*"([\w|]+)"\s*\)')


def read_slot_list(root, records):
    """Fills each record's slots and named controls from GuiSlotList.h (one entry a line). A line that
    names a macro but does not read as one, an unknown record, a run past the record's count or two
    entries over one slot is an error: the list is what the game's slot constants are made of."""
    path = os.path.join(root, "src", "game", "ui", "GuiSlotList.h")
    by_name = {r.name: r for r in records}
    entries = 0
    for lineno, raw in enumerate(_read(path).splitlines(), 1):
        line = strip_cpp_comments(raw).strip()
        if not line or line.startswith("#"):
            continue
        where = "%s:%d" % (path, lineno)
        m = SLOT_RE.fullmatch(line)
        n = NAMED_RE.fullmatch(line)
        if m:
            rec, name, first, count, tags, flags = m.groups()
            first, count = int(first), int(count)
            r = by_name.get(rec)
            if r is None:
                raise SourceError("%s: unknown record %s" % (where, rec))
            if flags not in ("0", "QX_SLOT_NOT_AUTO"):
                raise SourceError("%s: unknown flags %s" % (where, flags))
            if count < 1 or first + count > r.count:
                raise SourceError("%s: slots %d-%d lie outside %s's %d" % (where, first, first + count - 1,
                                                                          rec, r.count))
            for other in r.slots.values():
                if first < other.first + other.count and other.first < first + count:
                    raise SourceError("%s: %s overlaps %s.%s" % (where, name, rec, other.name))
            if name in r.slots:
                raise SourceError("%s: %s.%s is declared twice" % (where, rec, name))
            r.slots[name] = Slot(r, name, first, count, tags.split("|"), flags == "QX_SLOT_NOT_AUTO", where)
            entries += 1
        elif n:
            rec, name, tags = n.groups()
            r = by_name.get(rec)
            if r is None:
                raise SourceError("%s: unknown record %s" % (where, rec))
            r.named[name] = tags.split("|")
            entries += 1
        elif "QX_GUI_SLOT" in line or "QX_GUI_NAMED" in line:
            raise SourceError("%s: cannot read the entry: %s" % (where, line))
    return path, entries


# ---------------------------------------------------------------------------------------------------
# Trigger names.

def _cpp_files(top):
    for d, _, files in os.walk(top):
        for fn in sorted(files):
            if fn.endswith((".cpp", ".h")):
                yield os.path.join(d, fn)


def read_triggers(root):
    """Every name the game registers in the GUI's trigger table: the entries {"Name", fn} of each
    trigger table (an array of tTriggerEntry or of a type declared as one), the in-game X-macro list
    QX_GAME_TRIGGERS of GameTriggers.h, and any GUI.AddTrigger("Name", ...) call with a literal name."""
    src = os.path.join(root, "src")
    names = set()
    tables = 0
    texts = {p: strip_cpp_comments(_read(p)) for p in _cpp_files(src)}
    types = {"tTriggerEntry"}
    for text in texts.values():
        types |= set(re.findall(r"\busing\s+(\w+)\s*=\s*tTriggerEntry\s*;", text))
        types |= set(re.findall(r"\btypedef\s+tTriggerEntry\s+(\w+)\s*;", text))
    table_re = re.compile(r"\b(?:%s)\s+\w+\s*\[\s*\w*\s*\]\s*=\s*\{" % "|".join(sorted(types)))
    for path, text in texts.items():
        for m in table_re.finditer(text):
            body = text[m.end():_matching_brace(text, m.end() - 1, path)]
            names |= set(re.findall(r'\{\s*"(\w+)"\s*,', body))
            tables += 1
        names |= set(re.findall(r'\bAddTrigger\(\s*"(\w+)"', text))
    game_h = os.path.join(src, "game", "ui", "screens", "ingame", "GameTriggers.h")
    m = re.search(r"#define\s+QX_GAME_TRIGGERS\b((?:[^\n]*\\\n)*[^\n]*)", texts.get(game_h, _read(game_h)))
    if not m:
        raise SourceError("%s: no QX_GAME_TRIGGERS list" % game_h)
    listed = re.findall(r"\bQX_GAME_TRIGGER\(\s*(\w+)\s*\)", m.group(1))
    if not listed or not tables:
        raise SourceError("%s: the trigger tables could not be read" % src)
    return names | set(listed)


def _matching_brace(text, open_at, path):
    depth = 0
    i = open_at
    while i < len(text):
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < len(text) and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j
        elif c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return i
        i += 1
    raise SourceError("%s: unbalanced braces" % path)


# ---------------------------------------------------------------------------------------------------
# Labels, fonts, sounds, texts.

MODEL_EXTENSIONS = (".dma",)
IMAGE_EXTENSIONS = (".png", ".jpg", ".jpeg", ".tga", ".bmp")


def label_files(root):
    """The start-up file's label fragments, as data/startup/CMakeLists.txt assembles them: its own
    labels.xml and the startup_labels.xml of each data folder its topic loop names."""
    startup = os.path.join(root, "data", "startup")
    cm = os.path.join(startup, "CMakeLists.txt")
    text = _read(cm)
    files = [os.path.join(startup, "labels.xml")]
    m = re.search(r"foreach\(\s*topic\s+([\w\s]+)\)", text)
    if not m:
        raise SourceError("%s: no topic loop naming the data folders' label files" % cm)
    for topic in m.group(1).split():
        p = os.path.join(root, "data", topic, "startup_labels.xml")
        if os.path.exists(p):
            files.append(p)
    return files


def read_labels(root):
    """label -> file path, from every start-up label fragment."""
    labels = {}
    for path in label_files(root):
        try:
            tree = ET.fromstring(_read(path))
        except ET.ParseError as e:
            raise SourceError("%s: %s" % (path, e))
        for f in tree.iter("file"):
            if f.get("label"):
                labels[f.get("label")] = f.get("path", "")
    return labels


def read_fonts(root):
    """Font names the text table gets: every qx_text_font(NAME ...) of data/text's CMake files."""
    fonts = set()
    text_dir = os.path.join(root, "data", "text")
    for fn in sorted(os.listdir(text_dir)):
        if fn.endswith(".cmake") or fn == "CMakeLists.txt":
            body = re.sub(r"#[^\n]*", "", _read(os.path.join(text_dir, fn)))
            fonts |= set(re.findall(r"^\s*qx_text_font\(\s*(\w+)", body, re.M))
    if not fonts:
        raise SourceError("%s: no qx_text_font lines" % text_dir)
    return fonts


def read_sounds(root):
    """Sound names of the sound definitions (label "AUDIO"): each sound and stream element's name."""
    path = os.path.join(root, "data", "audio", "sounds.xml")
    try:
        tree = ET.fromstring(_read(path))
    except ET.ParseError as e:
        raise SourceError("%s: %s" % (path, e))
    names = {e.get("name") for e in tree if e.tag in ("sound", "stream") and e.get("name")}
    if not names:
        raise SourceError("%s: no sounds" % path)
    return names


def read_texts(root):
    """Text keys of the text table: data/text/texts.xml and the keyed lines of the trophy texts."""
    path = os.path.join(root, "data", "text", "texts.xml")
    keys = set(re.findall(r'<text\s+name="(\w+)"', _read(path)))
    keyed = os.path.join(root, "data", "game", "trophy_texts.txt")
    if os.path.exists(keyed):
        keys |= set(re.findall(r"^\s*([A-Za-z0-9_]+)\s*=", _read(keyed), re.M))
    if not keys:
        raise SourceError("%s: no texts" % path)
    return keys


# ---------------------------------------------------------------------------------------------------
# Attributes each control tag reads.

IDENT_LITERAL = re.compile(r'"([A-Za-z_]\w*)"')


def _function_bodies(text, path):
    """name -> list of bodies of every function defined in a C++ file (free or Class::name)."""
    bodies = {}
    for m in re.finditer(r"(?:\b(\w+)::)?\b(\w+)\s*\(([^;{}()]*(?:\([^()]*\)[^;{}()]*)*)\)\s*(?:const\s*)?\{",
                         text):
        cls, name = m.group(1), m.group(2)
        if name in ("if", "for", "while", "switch", "catch", "return"):
            continue
        end = _matching_brace(text, m.end() - 1, path)
        key = "%s::%s" % (cls, name) if cls else name
        bodies.setdefault(key, []).append(text[m.end():end])
    return bodies


def read_control_attributes(root):
    """(tag -> set of attribute names, trigger attribute names, environment attribute names).

    A tag's class comes from the control factories (StandardControlFactory in src/engine/GuiControls.cpp
    and NewControl in src/game/app/WinMain.cpp); its attributes are the common ones every control reads
    (control::ReadCommonAttributes) and the names its Init reads, following the class's bases and the
    helpers Init calls in the same file. Trigger attributes are the names read through ReadTrigger or
    CreateTrigger."""
    src = os.path.join(root, "src")
    files = [p for p in _cpp_files(os.path.join(src, "engine")) if p.endswith(".cpp")]
    files += [p for p in _cpp_files(os.path.join(src, "game", "ui", "controls")) if p.endswith(".cpp")]
    headers = [p for p in _cpp_files(os.path.join(src, "engine")) if p.endswith(".h")]
    headers += [p for p in _cpp_files(os.path.join(src, "game", "ui", "controls")) if p.endswith(".h")]
    # Class bases.
    bases = {}
    for h in headers:
        for m in re.finditer(r"\bclass\s+(\w+)\s*:\s*public\s+(\w+)", strip_cpp_comments(_read(h))):
            bases[m.group(1)] = m.group(2)
    # Functions per file.
    per_file = {}
    for p in files:
        per_file[p] = _function_bodies(strip_cpp_comments(_read(p)), p)

    def literals_of(key):
        found, seen = set(), set()
        for p, bodies in per_file.items():
            for body in bodies.get(key, []):
                found |= set(IDENT_LITERAL.findall(body))
                # One level of same-file helpers called with the element.
                for h in re.findall(r"\b(\w+)\s*\([^;]*\be\b", body):
                    for hk in (h, "%s::%s" % (key.split("::")[0], h)):
                        if hk in bodies and hk != key and hk not in seen:
                            seen.add(hk)
                            for hb in bodies[hk]:
                                found |= set(IDENT_LITERAL.findall(hb))
        return found

    common = literals_of("control::ReadCommonAttributes")
    if "model" not in common or "texture" not in common:
        raise SourceError("%s: control::ReadCommonAttributes could not be read" % src)
    # Tag -> class from the two factories.
    tag_class = {}
    gc = os.path.join(src, "engine", "GuiControls.cpp")
    wm = os.path.join(src, "game", "app", "WinMain.cpp")
    # A factory line pairs a tag literal with the class it makes: if (is("fade")) return new ctrl_fade;
    # The game's own factory is asked first and wins.
    for path in (wm, gc):
        for line in strip_cpp_comments(_read(path)).splitlines():
            m = re.search(r'"(\w+)"[^"]*\bnew\s+(\w+)', line)
            if m:
                tag_class.setdefault(m.group(1), m.group(2))
    if "static" not in tag_class or "board" not in tag_class:
        raise SourceError("%s, %s: the control factories could not be read" % (gc, wm))
    attrs = {}
    for tag, cls in tag_class.items():
        names = set(common)
        c = cls
        while c and c != "control":
            names |= literals_of("%s::Init" % c)
            c = bases.get(c)
        attrs[tag] = names
    trig = set()
    for p in files:
        text = strip_cpp_comments(_read(p))
        trig |= set(re.findall(r'ReadTrigger\(\s*\w+\s*,\s*"(\w+)"', text))
        trig |= set(re.findall(r'CreateTrigger\(\s*\w+(?:\s*\?\s*\w+)?\s*->\s*Attribute\(\s*"(\w+)"', text))
    gui_cpp = os.path.join(src, "engine", "GUI.cpp")
    bodies = per_file.get(gui_cpp, {}).get("gui::LoadDocument", [])
    if not bodies or not trig:
        raise SourceError("%s: gui::LoadDocument or the trigger attributes could not be read" % gui_cpp)
    env_attrs = set()
    root_attrs = set()
    for body in bodies:
        env_attrs |= set(re.findall(r'\be\s*->\s*Attribute\(\s*"(\w+)"', body))
        root_attrs |= set(re.findall(r'\broot\s*->\s*Attribute\(\s*"(\w+)"', body))
    trig |= set(re.findall(r'CreateTrigger\(\s*(?:e|root)\s*->\s*Attribute\(\s*"(\w+)"', "\n".join(bodies)))
    return attrs, trig, env_attrs, root_attrs
