#!/usr/bin/perl
# Writes writeexcel_charts.xls with Perl's Spreadsheet::WriteExcel: the data of
# make_xlsxwriter_charts.sh on sheet "Data" and two embedded charts, a column chart of both
# series titled "Sales" over E2 and a pie of "Alpha" over E20. The workbook's palette has a colour
# of its own at index 24, the first of the chart fill colours (0x12, 0x34, 0x56).
# Run: perl make_writeexcel_charts.pl
use strict;
use warnings;
use Spreadsheet::WriteExcel;

my $book = Spreadsheet::WriteExcel->new('writeexcel_charts.xls');
$book->set_custom_color(24, 0x12, 0x34, 0x56);
my $data = $book->add_worksheet('Data');
$data->write_col('A1', [ '', 'A', 'B', 'C', 'D' ]);
$data->write_col('B1', [ 'Alpha', 10, 40, 20, 30 ]);
$data->write_col('C1', [ 'Beta', 30, 20, 50, 10 ]);

my $column = $book->add_chart(type => 'column', embedded => 1);
$column->add_series(categories => '=Data!$A$2:$A$5', values => '=Data!$B$2:$B$5', name => 'Alpha');
$column->add_series(categories => '=Data!$A$2:$A$5', values => '=Data!$C$2:$C$5', name => 'Beta');
$column->set_title(name => 'Sales');
$data->insert_chart('E2', $column);

my $pie = $book->add_chart(type => 'pie', embedded => 1);
$pie->add_series(categories => '=Data!$A$2:$A$5', values => '=Data!$B$2:$B$5', name => 'Alpha');
$data->insert_chart('E20', $pie);

$book->close();
