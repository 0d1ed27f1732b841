#!/usr/bin/perl
# Writes writeexcel_form.xls (libspreadsheet-writeexcel-perl): a five-page form, the base of
# external_print_area.xls (make_external_print_area.py). Sheet "Form": A1:F250 filled, Arial 10
# in default rows, print area A1:F250, the application's default margins.
#   perl tests/data/xls/make_external_print_area.pl tests/data/xls
use strict;
use warnings;
use Spreadsheet::WriteExcel;

my $out = shift @ARGV // '.';
my $book = Spreadsheet::WriteExcel->new("$out/writeexcel_form.xls") or die "cannot write: $!";
my $form = $book->add_worksheet('Form');
for my $row (0 .. 249) {
    $form->write($row, 0, "Item " . ($row + 1));
    $form->write($row, $_, $row * 10 + $_) for 1 .. 5;
}
$form->print_area('A1:F250');
$form->set_margins_LR(0.75);
$form->set_margins_TB(1.0);
$book->close();
