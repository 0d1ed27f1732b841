#!/usr/bin/perl
# Writes the Spreadsheet::WriteExcel fixtures (libspreadsheet-writeexcel-perl):
#   perl tests/data/xls/make_fixtures.pl tests/data/xls
use strict;
use warnings;
use utf8;
use Spreadsheet::WriteExcel;

my $out = shift @ARGV // '.';

my $book = Spreadsheet::WriteExcel->new("$out/writeexcel_print.xls") or die "cannot write: $!";

# Print area, print titles, merged cells, a start page number and codes in both sections.
my $report = $book->add_worksheet('Report');
$report->set_landscape();
$report->set_paper(9);
$report->set_start_page(3);
$report->set_header('&C&"Arial,Bold"Title && More');
$report->set_footer('&LPage &P of &N&R&D');
$report->print_area('B2:F30');
$report->repeat_rows(0, 1);
$report->repeat_columns(0, 0);
$report->merge_range('B2:D2', 'Merged', $book->add_format(align => 'center'));
for my $row (2 .. 29) {
    $report->write($row, $_, $row * $_) for 1 .. 5;
}
$report->set_margins_LR(0.25);
$report->set_zoom(80);

# A shared string table longer than one record: many strings and one very long one.
my $strings = $book->add_worksheet('Strings');
$strings->write($_, 0, sprintf('string number %04d', $_)) for 0 .. 399;
$strings->write(0, 1, 'x' x 8300);
$strings->write(1, 1, '日本語' x 1500);

# A hidden sheet and a scaled one.
my $hidden = $book->add_worksheet('Hidden');
$hidden->write('A1', 'hidden');
$hidden->hide();

my $scaled = $book->add_worksheet('Scaled');
$scaled->write('C3', 3);
$scaled->set_print_scale(60);
$scaled->fit_to_pages(2, 3);
$scaled->set_h_pagebreaks(10, 20);
$scaled->set_v_pagebreaks(2);

$book->close();
