#!/usr/bin/env bash
# Renders one fixed set of pictures with two builds of orvane3 and compares
# the files byte for byte: the atlas at three scales with every display
# switch, the planisphere, every kind of object picture, and the PDF and SVG
# pages of the atlas and the planisphere (the pages are written without a
# date, so the same page gives the same bytes).
#
#   tools/compare_pictures.sh OLD_BIN NEW_BIN OUT_DIR
#
# OLD_OPTS / NEW_OPTS (environment) are added to every render command of
# that side, for options one side needs and the other does not know (for
# example a working folder). Every command names its time and place
# explicitly, so the two sides draw the same sky whatever their defaults.
# Exit status: 0 all identical, 1 a picture differs or is missing, 2 usage.
set -u

if [ $# -ne 3 ]; then
    echo "usage: $0 OLD_BIN NEW_BIN OUT_DIR" >&2
    exit 2
fi
OLD_BIN=$1
NEW_BIN=$2
OUT=$3
read -r -a OLD_EXTRA <<<"${OLD_OPTS:-}"
read -r -a NEW_EXTRA <<<"${NEW_OPTS:-}"
mkdir -p "$OUT/old" "$OUT/new"

UTC=2026-12-15T20:00:00
PLACE=(--lon 139.5 --lat 35.5)

# name|command arguments (after "render")
cases=()

# Atlas: all switches on, all off, each one alone and each one left out.
# Switch order: Milky Way, figures, Bayer, Flamsteed, star names, deep sky,
# grid, realistic look.
switch_sets() {
    echo 11111111 00000000
    for k in 0 1 2 3 4 5 6 7; do
        local one="" all=""
        for j in 0 1 2 3 4 5 6 7; do
            if [ $j -eq $k ]; then one+=1; all+=0; else one+=0; all+=1; fi
        done
        echo "$one $all"
    done
}
# Orion at the window's scale, Leo with Mars and Jupiter, Jupiter with its
# satellites.
views=("orion|--ra-h 5.6667 --dec-deg 0 --scale 1000"
       "leo|--ra-h 10.2 --dec-deg 12 --scale 5000"
       "jupiter|--ra-h 9.9442 --dec-deg 13.448 --scale 40000")
for v in "${views[@]}"; do
    vname=${v%%|*}
    vargs=${v#*|}
    for sw in $(switch_sets); do
        cases+=("atlas-$vname-$sw|atlas --utc $UTC ${PLACE[*]} $vargs --size 476x499 --switches $sw")
    done
done
# Single views: the pole, the Moon's phase, Saturn's rings, the Sun as a
# mark and as a disc, Venus's phase,
# a small and an odd-sized surface, a southern sensitivity setting.
cases+=("atlas-pole|atlas --utc $UTC ${PLACE[*]} --ra-h 0 --dec-deg 90 --scale 1000 --size 476x499 --switches 11111111")
cases+=("atlas-moon|atlas --utc $UTC ${PLACE[*]} --ra-h 22.5778 --dec-deg -7.932 --scale 30000 --size 476x499 --switches 11111111")
cases+=("atlas-moon-plain|atlas --utc $UTC ${PLACE[*]} --ra-h 22.5778 --dec-deg -7.932 --scale 30000 --size 476x499 --switches 11111110")
cases+=("atlas-saturn|atlas --utc $UTC ${PLACE[*]} --ra-h 0.5294 --dec-deg 0.682 --scale 400000 --size 476x499 --switches 11111111")
cases+=("atlas-saturn-plain|atlas --utc $UTC ${PLACE[*]} --ra-h 0.5294 --dec-deg 0.682 --scale 400000 --size 476x499 --switches 11111110")
cases+=("atlas-sun|atlas --utc $UTC ${PLACE[*]} --ra-h 17.5269 --dec-deg -23.278 --scale 5000 --size 476x499 --switches 11111111")
cases+=("atlas-sun-small|atlas --utc $UTC ${PLACE[*]} --ra-h 17.2 --dec-deg -23 --scale 1000 --size 476x499 --switches 11111110")
cases+=("atlas-venus|atlas --utc $UTC ${PLACE[*]} --ra-h 14.4489 --dec-deg -11.512 --scale 400000 --size 476x499 --switches 11111111")
cases+=("atlas-south|atlas --utc $UTC --lon -70.4 --lat -24.6 --ra-h 17.5 --dec-deg -60 --scale 700 --sens 3 --size 300x200 --switches 11111111")
# Planisphere: two places and two times, with and without its rim.
for p in "north|--lon 139.5 --lat 35.5" "south|--lon -70.4 --lat -24.6"; do
    pname=${p%%|*}
    pargs=${p#*|}
    for t in 2026-12-15T20:00:00 2027-06-01T03:30:00; do
        cases+=("planisphere-$pname-${t%%T*}|planisphere --utc $t $pargs --size 280")
        cases+=("planisphere-$pname-${t%%T*}-rim|planisphere --utc $t $pargs --size 400 --rim")
    done
done
# Object pictures: the click point, stars of several records, every body,
# deep-sky records of several kinds, the four satellites; both looks.
for r in 0 1; do
    cases+=("picture-1-0-$r|picture --type 1 --index 0 --utc $UTC ${PLACE[*]} --realistic $r")
    for i in 0 1 7 30 500 5000 40000; do
        cases+=("picture-2-$i-$r|picture --type 2 --index $i --utc $UTC ${PLACE[*]} --realistic $r")
    done
    for i in 0 1 2 3 4 5 6 7 8 9; do
        cases+=("picture-3-$i-$r|picture --type 3 --index $i --utc $UTC ${PLACE[*]} --realistic $r")
    done
    for i in 0 1 2 10 30 41 56 100 200 500 1000; do
        cases+=("picture-4-$i-$r|picture --type 4 --index $i --utc $UTC ${PLACE[*]} --realistic $r")
    done
    for i in 11 12 13 14; do
        cases+=("picture-5-$i-$r|picture --type 5 --index $i --utc $UTC ${PLACE[*]} --realistic $r")
    done
done

# Pages: a case whose name ends in .pdf or .svg writes that kind of file.
for ext in pdf svg; do
    cases+=("page-atlas-a4.$ext|atlas --utc $UTC ${PLACE[*]} --ra-h 5.6667 --dec-deg 0 --scale 1000 --size 476x499 --switches 11111111")
    cases+=("page-atlas-letter-plain.$ext|atlas --utc $UTC ${PLACE[*]} --ra-h 10.2 --dec-deg 12 --scale 5000 --size 476x499 --switches 11111110 --paper letter")
    cases+=("page-planisphere-north.$ext|planisphere --utc $UTC ${PLACE[*]} --size 400 --rim")
    cases+=("page-planisphere-south.$ext|planisphere --utc 2027-06-01T03:30:00 --lon -70.4 --lat -24.6 --size 280 --paper letter")
done

same=0
differ=0
failed=0
for c in "${cases[@]}"; do
    name=${c%%|*}
    case $name in
        *.pdf | *.svg) file=$name ;;
        *) file=$name.png ;;
    esac
    read -r -a args <<<"${c#*|}"
    "$OLD_BIN" render "${args[@]}" "${OLD_EXTRA[@]}" --out "$OUT/old/$file" >/dev/null 2>"$OUT/old/$name.err"
    rc_old=$?
    "$NEW_BIN" render "${args[@]}" "${NEW_EXTRA[@]}" --out "$OUT/new/$file" >/dev/null 2>"$OUT/new/$name.err"
    rc_new=$?
    if [ $rc_old -ne 0 ] || [ $rc_new -ne 0 ]; then
        echo "FAILED   $name (status $rc_old / $rc_new)"
        failed=$((failed + 1))
    elif cmp -s "$OUT/old/$file" "$OUT/new/$file"; then
        same=$((same + 1))
    else
        echo "DIFFERS  $name"
        differ=$((differ + 1))
    fi
done
echo "pictures: ${#cases[@]}, identical: $same, different: $differ, failed: $failed"
[ $differ -eq 0 ] && [ $failed -eq 0 ]
