#!/bin/sh
# chm_pages.sh <folder>: turns the guide's UTF-8 pages into Windows-1252, the code page that CHM
# readers take for the guide's Western European language, and says so in each page.
set -eu
cd "$1"
for page in *.html *.hhc *.hhp; do
    iconv -f UTF-8 -t WINDOWS-1252 "$page" > "$page.1252"
    sed 's/charset="utf-8"/charset="windows-1252"/' "$page.1252" > "$page"
    rm "$page.1252"
done
