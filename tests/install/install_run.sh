#!/usr/bin/env bash
# install_run.sh BUILD_DIR CMAKE: installs the build into a temporary DESTDIR under /usr, makes the
# installed tree read-only (immutable as well when run as root, whom permission bits do not stop),
# starts the installed game under the X display with a fresh home until its main menu is up, and
# checks the installed layout, the desktop files and where the game wrote.
set -euo pipefail
build="$1" cmake="$2"
fail() { echo "install test: $*" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || fail "no X display (run under xvfb-run, as scripts/test does)"

work="$(mktemp -d "${TMPDIR:-/tmp}/qx-install-XXXXXX")"
dest="$work/dest"
immutable=0
cleanup() {
  [ "$immutable" = 1 ] && chattr -R -i "$dest" 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

DESTDIR="$dest" "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
root="$dest/usr"

# The standard places, the data once (loose files, no packed archive), nothing under lib/.
for f in bin/quandrix share/quandrix/Data/Quandrix.xml share/quandrix/Data/Quandrix.ai \
         share/quandrix/Resources/Game.strings share/quandrix/Resources/Localizable.strings \
         share/applications/org.quandrix.Quandrix.desktop share/metainfo/org.quandrix.Quandrix.metainfo.xml \
         share/doc/quandrix/LICENSE share/doc/quandrix/README.md; do
  [ -e "$root/$f" ] || fail "$f is not installed"
done
[ -x "$root/bin/quandrix" ] || fail "bin/quandrix is not a program"
[ ! -e "$root/share/quandrix/Data/Quandrix.dma" ] || fail "the data is installed twice (the archive too)"
[ ! -e "$root/lib" ] || fail "something was installed under lib/"
[ -d "$root/share/quandrix/Data/data/Characters" ] || fail "the character data is missing"
for n in 16 24 32 48 64 128 256; do
  icon="$root/share/icons/hicolor/${n}x${n}/apps/org.quandrix.Quandrix.png"
  [ -s "$icon" ] || fail "no ${n}x${n} icon"
  size="$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$icon")"
  [ "$size" = "${n}x${n}" ] || fail "the ${n}x${n} icon is $size"
done
grep -qx 'Icon=org.quandrix.Quandrix' "$root/share/applications/org.quandrix.Quandrix.desktop" || fail "the desktop entry names another icon"
grep -q '^Categories=.*Game;' "$root/share/applications/org.quandrix.Quandrix.desktop" || fail "the desktop entry is not in the Game category"
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (scripts/deps: desktop-file-utils)"
command -v appstreamcli >/dev/null || fail "appstreamcli is missing (scripts/deps: appstream)"
desktop-file-validate "$root/share/applications/org.quandrix.Quandrix.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net --strict "$root/share/metainfo/org.quandrix.Quandrix.metainfo.xml" ||
  fail "the metainfo does not validate"

# Read-only: no write bits, and immutable for root. What the tree holds is recorded to compare after.
chmod -R a-w "$dest"
if [ "$(id -u)" = 0 ]; then
  chattr -R +i "$dest" 2>/dev/null && immutable=1 || echo "install test: no immutable files here; relying on the comparison" >&2
fi
(cd "$dest" && find . -printf '%p %s %T@\n' | sort) >"$work/before"

# A fresh home with no XDG variables: the defaults under it must be used.
home="$work/home"
mkdir -p "$home"
shots="$build/screenshots"
mkdir -p "$shots"
rm -f "$shots/install-first-screen.png"
set +e
(cd "$work" && env -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME \
   HOME="$home" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" QX_GUI_SHOT=MENU QX_GUI_SHOT_SETTLE=1 \
   QX_GUI_SHOT_OUT="$shots/install-first-screen.png" timeout 120 "$root/bin/quandrix" >"$work/run.log" 2>&1)
status=$?
set -e
[ "$status" = 0 ] || { tail -n 40 "$work/run.log" >&2; fail "the installed game ended with status $status"; }
[ -s "$shots/install-first-screen.png" ] || { tail -n 40 "$work/run.log" >&2; fail "the main menu never came up"; }
if grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/run.log" >&2; then fail "the sanitizers complained"; fi

(cd "$dest" && find . -printf '%p %s %T@\n' | sort) >"$work/after"
cmp -s "$work/before" "$work/after" || { diff "$work/before" "$work/after" >&2 || true; fail "the installed tree changed"; }

# The saves and the log in the XDG default folders, and nothing else in the home.
saves="$home/.local/share/Quandrix" logf="$home/.local/state/Quandrix/log.txt"
[ -s "$saves/Quandrix.set" ] || fail "no settings file in $saves"
[ -s "$saves/Quandrix.gam" ] || fail "no profile file in $saves"
[ -s "$logf" ] || fail "no log at $logf"
grep -q "^Quandrix [0-9.]* started: windowed [0-9]*x[0-9]*; data folder $root/share/quandrix/Data; save folder $saves\$" "$logf" ||
  { cat "$logf" >&2; fail "the log has no start line naming the installed data folder and the save folder"; }
grep -q "^Quandrix [0-9.]* stopped: .*; save folder $saves\$" "$logf" || { cat "$logf" >&2; fail "the log has no stop line"; }
others="$(cd "$home" && find . -type f ! -path ./.local/share/Quandrix/Quandrix.set ! -path ./.local/share/Quandrix/Quandrix.gam \
          ! -path ./.local/state/Quandrix/log.txt ! -path './.local/share/Quandrix/*.bak')"
[ -z "$others" ] || fail "the game wrote files it does not say it writes: $others"
echo "install test: installed, started read-only, saves in $saves, log in $logf"
