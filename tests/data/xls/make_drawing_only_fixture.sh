#!/bin/sh
# Writes writeexcel_drawing_only.xls: a sheet that holds nothing but a picture (its used range
# is A1 and A1 is empty), between two sheets of text. The 16 x 16 red PNG is made by
# tests/data/make_png.py. Run from anywhere:
#   sh tests/data/xls/make_drawing_only_fixture.sh tests/data/xls
set -eu
out=$(cd "${1:-$(dirname "$0")}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$(dirname "$0")/../make_png.py" "$work/red.png"
perl - "$out/writeexcel_drawing_only.xls" "$work/red.png" <<'PERL'
use strict;
use warnings;
use Spreadsheet::WriteExcel;

my $book = Spreadsheet::WriteExcel->new($ARGV[0]) or die "cannot write: $!";
$book->add_worksheet('Before')->write(0, 0, 'before');
# Row 80 lies on the second page of A4 portrait at default heights: the first page is blank.
$book->add_worksheet('Drawing')->insert_image('C80', $ARGV[1]);
$book->add_worksheet('After')->write(0, 0, 'after');
$book->close();
PERL
