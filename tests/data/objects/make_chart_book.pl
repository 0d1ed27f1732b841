#!/usr/bin/perl
# Writes chart_book.xls with Perl's Spreadsheet::WriteExcel: a worksheet, a chart sheet between
# worksheets and a hidden worksheet; no sheet sets a first page number (automatic numbering).
# Run: perl make_chart_book.pl
use strict;
use warnings;
use Spreadsheet::WriteExcel;

my $book  = Spreadsheet::WriteExcel->new('chart_book.xls');
my $data  = $book->add_worksheet('Data');
$data->write_col('A1', [ 1, 2, 3, 4 ]);
$data->set_header('&CData &P');

my $chart = $book->add_chart(type => 'column');
$chart->add_series(values => '=Data!$A$1:$A$4');

my $after = $book->add_worksheet('After');
$after->write('C3', 'text');

my $hidden = $book->add_worksheet('Hidden');
$hidden->write('A1', 1);
$hidden->hide();

$book->close();
