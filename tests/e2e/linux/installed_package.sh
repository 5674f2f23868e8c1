#!/usr/bin/env bash
# The Debian package as a user gets it: built by CPack, checked by lintian, installed with
# apt-get into this machine's /usr, started through its launcher with `gio launch` on a
# fresh home; its autostart entry names the installed program, a second launch during work
# opens the running copy's panel and leaves one process; the installed launcher, metadata
# and manual page pass their validators, and their translations and the catalogues are
# where desktops, AppStream, man and gettext read them; removing the package leaves nothing
# under /usr.
# Installing needs root (or sudo without a password); without it the case is skipped.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/second_start.sh"

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  sudo -n true 2>/dev/null || { echo "SKIP: installing the package needs root"; exit 77; }
  as_root=(sudo -n)
fi
package=korvel-tavio
installed=/usr/bin/korvel-tavio
apt_get() {
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -q -y -o DPkg::Lock::Timeout=300 "$@"
}

# One run at a time on this machine installs the package: another worktree's test command
# may be running this case too.
exec 9>/tmp/korvel-tavio-package-case.lock
flock -w 280 9 || kt_fail "another run kept the package case's lock"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$KT_BUILD_DIR/CMakeCache.txt")
# apt reads the package as an unprivileged user, so it lies in a folder anyone may read.
pkgdir=$(mktemp -d /tmp/korvel-tavio-package.XXXXXX)
chmod 755 "$pkgdir"
remove_package() {
  local pid
  for pid in $(kt_program_pids "$installed"); do
    kill "$pid" 2>/dev/null
  done
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
    apt_get remove "$package" >>"$KT_TMP/apt.log" 2>&1
  fi
}
package_cleanup() {
  local status=$?
  remove_package
  rm -rf "$pkgdir"
  kt_cleanup "$status"
}
trap package_cleanup EXIT

# A package left installed by an interrupted run goes first.
remove_package

cpack --config "$KT_BUILD_DIR/CPackConfig.cmake" -G DEB -B "$pkgdir" >"$KT_TMP/cpack.log" 2>&1 ||
  kt_fail "cpack failed: $(tail -5 "$KT_TMP/cpack.log")"
deb=$pkgdir/${package}_${version}_amd64.deb
[[ -f "$deb" ]] || kt_fail "no $(basename "$deb"): $(ls "$pkgdir")"
chmod 644 "$deb"
# The description as apt shows it, its quotes as written (CPack has been seen to turn them
# into ";+;").
description=$(dpkg-deb -f "$deb" Description)
grep -qxF ' pictures, ends a rest early. Alt and "+" during work, or starting it again' <<<"$description" ||
  kt_fail "the package's description reads:"$'\n'"$description"
lintian --fail-on error "$deb" >"$KT_TMP/lintian.log" 2>&1 ||
  kt_fail "lintian reports errors: $(cat "$KT_TMP/lintian.log")"
echo "lintian: $(grep -c '^W:' "$KT_TMP/lintian.log") warnings"
grep '^[EW]:' "$KT_TMP/lintian.log"

apt_get install "$deb" >"$KT_TMP/apt.log" 2>&1 || kt_fail "apt-get install failed: $(tail -5 "$KT_TMP/apt.log")"
mapfile -t files < <(dpkg -L "$package")
[[ -x "$installed" ]] || kt_fail "$installed is not installed"
launcher=/usr/share/applications/$KT_APP_ID.desktop
desktop-file-validate "$launcher" || kt_fail "the installed launcher does not validate"
appstreamcli validate --no-net "/usr/share/metainfo/$KT_APP_ID.metainfo.xml" >"$KT_TMP/appstream.log" 2>&1 ||
  kt_fail "the installed metadata does not validate: $(cat "$KT_TMP/appstream.log")"
man_warnings=$(man --warnings -l /usr/share/man/man1/korvel-tavio.1.gz 2>&1 >/dev/null)
[[ -z "$man_warnings" ]] || kt_fail "the manual page renders with warnings: $man_warnings"
# Each text of the launcher in both Chinese forms; the metadata's texts (each one, by the
# number of English texts) in both, as AppStream reads them; each Chinese manual page where man
# looks for its language, rendering without warnings.
for key in Name GenericName Comment Keywords; do
  for language in zh_CN zh_TW; do
    grep -q "^$key\[$language\]=." "$launcher" || kt_fail "the launcher has no ${key}[$language]"
  done
done
metainfo=/usr/share/metainfo/$KT_APP_ID.metainfo.xml
english_texts=$(grep -cE '<(name|summary|p|li|caption)>' "$metainfo")
for language in zh_CN zh_TW; do
  translated=$(grep -c "xml:lang=\"$language\"" "$metainfo")
  ((translated == english_texts)) ||
    kt_fail "the metadata has $translated texts in $language for $english_texts in English"
done
grep -qF '<summary xml:lang="zh_TW">工作一段時間後蓋住螢幕，提醒您休息一會</summary>' "$metainfo" ||
  kt_fail "the metadata's Traditional Chinese summary is not there: $(grep summary "$metainfo")"
for check in "zh_CN|提醒桌面用户按时休息。" "zh_TW|提醒桌面使用者按時休息。"; do
  language=${check%%|*}
  chinese_page=$(man -L "$language" -w korvel-tavio)
  [[ "$chinese_page" == "/usr/share/man/$language/man1/korvel-tavio.1.gz" ]] ||
    kt_fail "man finds '$chinese_page' for $language"
  man_warnings=$(LC_ALL=C.UTF-8 man --warnings -l "$chinese_page" 2>&1 >/dev/null)
  [[ -z "$man_warnings" ]] || kt_fail "the $language manual page renders with warnings: $man_warnings"
  zcat "$chinese_page" | grep -qx "${check#*|}" ||
    kt_fail "the $language manual page does not read as written"
done
# The catalogues where the system's gettext looks for them.
for check in "en|Wake code" "zh_TW|喚醒密碼"; do
  language=${check%%|*}
  [[ "$(LC_ALL=C.UTF-8 LANGUAGE=$language gettext -d korvel-tavio 唤醒密码)" == "${check#*|}" ]] ||
    kt_fail "gettext does not find the installed $language catalogue: $(dpkg -L "$package" | grep '\.mo$')"
done
[[ "$(env -u DISPLAY "$installed" --version)" == "Korvel Tavio $version" ]] ||
  kt_fail "the installed program says it is '$("$installed" --version)'"

kt_session_start 1024x768
kt_session_bus_start
gio launch "$launcher" || kt_fail "gio launch failed"
autostart=$XDG_CONFIG_HOME/autostart
kt_wait_until 30 sh -c "grep -qs '^Exec=' '$autostart'/*.desktop" || kt_fail "no autostart entry after the launch"
grep -h '^Exec=' "$autostart"/*.desktop | grep -qF "$installed" ||
  kt_fail "the autostart entry does not name $installed: $(grep -h '^Exec=' "$autostart"/*.desktop)"
# A fresh home starts with the first-use rest; the second launch comes during the work after it.
kt_wait_until 60 kt_rest_shown || kt_fail "the launched program showed no first-use rest"
kt_wait_until 30 kt_rest_hidden || kt_fail "the first-use rest did not end"
kt_wait_until 20 kt_app_name_owned || kt_fail "the running copy does not own $KT_APP_ID"
first=$(kt_program_pids "$installed")
gio launch "$launcher" || kt_fail "the second gio launch failed"
kt_wait_until 10 kt_rest_shown || kt_fail "the second launch did not open the panel"
sleep 0.5
kt_shot "$KT_TMP/panel.png"
kt_panel_face_shown "$KT_TMP/panel.png" || kt_fail "the form came up without the panel's face"
only_first() { [[ "$(kt_program_pids "$installed")" == "$first" ]]; }
kt_wait_until 10 only_first ||
  kt_fail "not one process after the second launch: $(kt_program_pids "$installed" | tr '\n' ' ') (first $first)"

# The program's end, then the package's: nothing of it stays under /usr.
kill "$first"
none_left() { [[ -z "$(kt_program_pids "$installed")" ]]; }
kt_wait_until 10 none_left || kt_fail "the program ignored SIGTERM"
apt_get remove "$package" >>"$KT_TMP/apt.log" 2>&1 || kt_fail "apt-get remove failed: $(tail -5 "$KT_TMP/apt.log")"
for file in "${files[@]}"; do
  [[ -d "$file" ]] && continue
  [[ ! -e "$file" ]] || kt_fail "$file is left after the removal"
done
left=$(find /usr \( -iname '*korvel*' -o -name "$KT_APP_ID*" \) 2>/dev/null)
[[ -z "$left" ]] || kt_fail "left under /usr: $left"
kt_pass "the package installs, launches, opens the panel on a second launch, and goes without a trace"
