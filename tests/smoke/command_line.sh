#!/usr/bin/env bash
# The command line as a new user meets it, from a folder outside the checkout: --help and --version exit 0,
# an unknown flag and a bad value name the flag with the usage line and exit 2, and a run finds its assets
# without --assets. Usage: command_line.sh QUILLMERE
set -u
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
  echo "command_line: $*" >&2
  exit 1
}

help=$("$app" --help) || fail "--help exited $?"
for flag in -h,--help --version --headless --fullscreen --size --script --shots --assets --package --data-dir \
  --lang --seed --now --ads --ad-splash-ms --ad-video-ms --input --check-assets --verbose --ad-config-url \
  --app-info-url --app-id --aspect-ratio --device-maker --renderer; do
  grep -q -- "$flag" <<<"$help" || fail "--help does not list $flag"
done
grep -q -- "{house,none}=house" <<<"$help" || fail "--help does not show the values and default of --ads"

version=$("$app" --version) || fail "--version exited $?"
[[ $version =~ ^quillmere\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"

refused() {  # ARGS... : must exit 2 naming $1 and showing the usage line
  "$app" "$@" >out.txt 2>err.txt
  local rc=$?
  [ "$rc" -eq 2 ] || fail "$* exited $rc, not 2"
  grep -q -- "$1" err.txt || fail "$* does not name $1: $(cat err.txt)"
  grep -q "^Usage: quillmere \[OPTIONS\]" err.txt || fail "$* shows no usage line: $(cat err.txt)"
}
refused --bogus
refused --now yesterday
refused --lang fr
refused --size 800
refused --renderer vulkan

printf 'frames 2\nexpect-exists */MainApp\n' >script.txt
"$app" --script script.txt --data-dir :memory: --shots "$work/shots" >run.txt 2>&1 ||
  fail "a run without --assets failed: $(cat run.txt)"
echo "command_line: ok"
