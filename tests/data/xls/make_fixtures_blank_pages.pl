#!/usr/bin/perl
# Writes writeexcel_blank_pages.xls (libspreadsheet-writeexcel-perl): sheets whose printout has
# pages on which nothing prints. Arial 10, default rows and columns, the application's default
# margins (0.75 / 0.75 / 1.0 / 1.0 in) on A4 portrait.
#   perl tests/data/xls/make_fixtures_blank_pages.pl tests/data/xls
use strict;
use warnings;
use Spreadsheet::WriteExcel;

my $out = shift @ARGV // '.';
my $book = Spreadsheet::WriteExcel->new("$out/writeexcel_blank_pages.xls") or die "cannot write: $!";

sub a4 {
    my ($sheet) = @_;
    $sheet->set_paper(9);
    $sheet->set_margins_LR(0.75);
    $sheet->set_margins_TB(1.0);
}

# Text in the four corner cells of the sheet: A1, IV1, A65536, IV65536.
my $corners = $book->add_worksheet('Corners');
a4($corners);
$corners->write(0, 0, 'top left');
$corners->write(0, 255, 'top right');
$corners->write(65535, 0, 'bottom left');
$corners->write(65535, 255, 'bottom right');

# A1 and A200, four pages down of which the middle two are blank; the footer numbers pages.
my $numbered = $book->add_worksheet('Numbered');
a4($numbered);
$numbered->set_footer('&CPage &P of &N');
$numbered->write(0, 0, 'first');
$numbered->write(199, 0, 'last');

# A1 and a bottom border alone at Z100: the border's page prints, the four others do not.
my $border = $book->add_worksheet('Border');
a4($border);
$border->write(0, 0, 1);
$border->write_blank(99, 25, $book->add_format(bottom => 1));

$book->close();
