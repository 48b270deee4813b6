#!/usr/bin/env bash
# Prints the fullest process sheet (a drill and a machine by their
# profiles, a hole, a map of the study, a warning, a rounded best point and
# its margin) in English and in Russian through headless chromium to PDF,
# and checks with poppler's tools that each is one A4 page and that the
# printed text has the sheet's headings, its label and every figure of the
# operating point (none clipped or pushed onto a second page).  The pages
# are left as PNG beside the sheets, for a look at them.
#
#   tools/sheet_print_check.sh [--build DIR]
#
#   --build DIR   the normal build whose drillcalc writes the sheets
#                 (default: build); the sheets, PDFs and pictures go into
#                 DIR/sheet-print
#
# Run by ./test.  Exits with status 77 (skipped) when chromium or
# poppler-utils is missing and cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh

drillcalc_build_option build "$@"

drillcalc_sheet_print_tools || exit 77
if [ ! -x "$build/drillcalc" ]; then
    echo "sheet_print_check.sh: $build/drillcalc is not built (run ./test, or cmake --build $build)" >&2
    exit 1
fi
program=$(realpath "$build/drillcalc")
out=$(realpath "$build")/sheet-print
rm -rf "$out"
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A machine strong enough that the hottest feeds (heat-clamped) are within
# its limits, so that the best point has a warning to be explained.
cat >"$out/machine.toml" <<'TOML'
name = "BTA 2"
[spindle]
speed = "50:3000"
power = 15
base-speed = 1000
efficiency = 0.85
[axis]
thrust = 3000
feed-rate = 2000
[coolant]
pressure = 80
flow = 60
TOML

failed=0

# The figures of the sheet's own tables, as its HTML writes them.
figures_of() {
    sed -n 's/.*<td class="value">\([^<]*\)<\/td>.*/\1/p' "$1" | sed 's/&amp;/\&/g; s/&lt;/</g; s/&gt;/>/g'
}

# The printed text with its blanks and line breaks made one blank, so that
# a figure broken over two lines of a table cell is still found.
flat_text() { pdftotext -layout "$1" - | tr -s ' \n\t\f' '    '; }

print_sheet() {
    local language=$1 locale=$2 title=$3 label=$4
    local sheet="$out/sheet-$language.html" pdf="$out/sheet-$language.pdf"
    env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE LC_ALL="$locale" "$program" calc \
        --machine "$out/machine.toml" --drill doc/profiles/bta20.toml --speed 600:3000:100 --pressure 50 \
        --feed 0.002:0.04:0.002 --depth 400 --holes 12 --limit 'Temp<=900' --limit 'Mscaled<=600' \
        --best max:S --allow-warnings --x S --map --plot "$out/map-$language.svg" --round Np=50 \
        --tolerance 'Np=±2%' --label "$label" --sheet "$sheet" >/dev/null
    timeout 120 chromium --headless --no-sandbox --disable-gpu --no-pdf-header-footer \
        --user-data-dir="$scratch/chromium-$language" --print-to-pdf="$pdf" "file://$sheet" >/dev/null 2>&1
    local pages
    pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
    if [ "$pages" != 1 ]; then
        echo "sheet_print_check.sh: the $language sheet prints on $pages pages, not one" >&2
        failed=1
    fi
    if ! pdfinfo "$pdf" | grep -q '^Page size:.*(A4)'; then
        echo "sheet_print_check.sh: the $language sheet does not print on A4" >&2
        failed=1
    fi
    local text
    text=$(flat_text "$pdf")
    local figure
    while IFS= read -r figure; do
        case "$text" in
            *"$figure"*) ;;
            *) echo "sheet_print_check.sh: the printed $language sheet lacks '$figure'" >&2; failed=1 ;;
        esac
    done < <(printf '%s\n' "$title" "$label" "heat-clamped"; figures_of "$sheet")
    pdftoppm -png -r 80 -singlefile "$pdf" "$out/sheet-$language"
}

print_sheet en C.UTF-8 "Process sheet" "Shaft 12 / op. 20 <drilling>"
print_sheet ru ru_RU.UTF-8 "Операционная карта" "Вал 12 / оп. 20 <сверление>"

if [ "$failed" = 0 ]; then
    echo "The process sheets print on one A4 page each, every figure on it: $out/sheet-en.png, $out/sheet-ru.png"
fi
exit "$failed"
