#!/usr/bin/perl
# Writes writeexcel_comments.xls (libspreadsheet-writeexcel-perl): comments with authors, line
# breaks and non-ASCII text, shown and hidden, printed as displayed and at the end of the sheet.
# Arial 10, default column width, default row height throughout.
#   perl tests/data/xls/make_fixtures_comments.pl tests/data/xls
use strict;
use warnings;
use utf8;
use Spreadsheet::WriteExcel;

my $out = shift @ARGV // '.';
my $book = Spreadsheet::WriteExcel->new("$out/writeexcel_comments.xls") or die "cannot write: $!";

# SETUP flags WriteExcel has no call for. It shifts _print_comments into place at bit 5, so
# 0x01 is fNotes and 0x10 fEndNotes.
my ($kNotes, $kEndNotes) = (0x01, 0x10);

# As displayed: a shown comment at B2 whose box lies to the cell's right (WriteExcel's default
# place), and a hidden one at B20 which must not print though H30 puts its place on the page.
my $shown = $book->add_worksheet('AsDisplayed');
$shown->write('A1', 1);
$shown->write('H30', 'end');
$shown->write_comment('B2', "Shown note\nsecond line", author => 'Writer', visible => 1);
$shown->write_comment('B20', 'Hidden note', author => 'Writer');
$shown->{_print_comments} = $kNotes;

# At the end: three comments, one of two lines and one in Japanese (UTF-16 text).
my $end = $book->add_worksheet('AtEnd');
$end->write('A1', 1);
$end->set_footer('&CPage &P of &N');
$end->write_comment('C3', "Two\nlines", author => 'Writer');
$end->write_comment('A2', '日本語のメモ');
$end->write_comment('B1', 'plain');
$end->{_print_comments} = $kNotes | $kEndNotes;

$book->close();
