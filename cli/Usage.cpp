// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Usage.h"

namespace pagrin::cli {

namespace {

const char* const kUsageEnglish =
    "usage: pagrin-batch count [--json] [--quiet] FILE...\n"
    "       pagrin-batch run [options] FILE...\n"
    "       pagrin-batch text [--sheet NAME|N] [--cached] FILE\n"
    "       pagrin-batch import [--json] FILE\n"
    "Try 'pagrin-batch --help' for the options.\n";

const char* const kUsageJapanese =
    "使い方: pagrin-batch count [--json] [--quiet] ファイル...\n"
    "        pagrin-batch run [オプション] ファイル...\n"
    "        pagrin-batch text [--sheet 名前|番号] [--cached] ファイル\n"
    "        pagrin-batch import [--json] ファイル\n"
    "オプションの一覧は 'pagrin-batch --help' で表示します。\n";

const char* const kHelpEnglish =
    "pagrin-batch: the batch run of Pagrin without a window, over Excel workbooks (.xlsx, .xlsm, .xls).\n"
    "\n"
    "usage: pagrin-batch COMMAND [options] FILE...\n"
    "\n"
    "count [--json] [--quiet] FILE...\n"
    "    The page count of every visible worksheet of each workbook, then the total.\n"
    "\n"
    "run [options] FILE...\n"
    "    The batch run over the workbooks in the order given: for every visible worksheet to\n"
    "    process, set the given header/footer sections, give it a first page number that runs\n"
    "    on across sheets and workbooks, replace the total-page code &N by the total, print it,\n"
    "    then keep or take back the changes in the saved file.\n"
    "    --sheets first|all                   worksheets to process (default all)\n"
    "    --pattern print|update|print-update  print, save, or both (default print; print\n"
    "                                         writes no file)\n"
    "    --numbering keep|continue            number the pages on across sheets (default keep)\n"
    "    --first-page N                       the first page number of the run (default 1)\n"
    "    --keep-numbering                     keep the new first page numbers in the files\n"
    "    --total keep|replace                 replace &N by the total (default keep)\n"
    "    --total-pages N                      the total; 0 or absent: count it first\n"
    "    --keep-total                         keep the replaced totals in the files\n"
    "    --left-header TEXT    --center-header TEXT    --right-header TEXT\n"
    "    --left-footer TEXT    --center-footer TEXT    --right-footer TEXT\n"
    "                                         set that section (\"\" clears it); the others\n"
    "                                         stay as they are\n"
    "    --printer QUEUE                      print on this printer queue\n"
    "    --pdf FOLDER                         print each sheet to a PDF file in FOLDER\n"
    "    --merged-pdf FILE                    print the whole run into one PDF file\n"
    "    --dry-run                            show the numbering plan only: every file is\n"
    "                                         opened read-only, nothing printed or written\n"
    "    --json  --quiet\n"
    "\n"
    "text [--sheet NAME|N] [--cached] FILE\n"
    "    The cells of a worksheet as they are shown, as CSV (default: the first worksheet).\n"
    "    Formulas show the results calculated now; --cached shows those the file stores.\n"
    "\n"
    "import [--json] FILE\n"
    "    The six header/footer sections of the workbook's first worksheet.\n"
    "\n"
    "Options of every command:\n"
    "    --json     the result as JSON on standard output\n"
    "    --quiet    no progress on standard error (a bar on a terminal, lines otherwise)\n"
    "    --help     this help\n"
    "\n"
    "Exit status: 0 when every workbook went through; 1 when a workbook failed (it is named\n"
    "on standard error with the reason; a run stops there); 2 for a usage error.\n";

const char* const kHelpJapanese =
    "pagrin-batch: Pagrin の一括処理をウィンドウなしで行います (Excel ブック .xlsx, .xlsm, .xls)。\n"
    "\n"
    "使い方: pagrin-batch コマンド [オプション] ファイル...\n"
    "\n"
    "count [--json] [--quiet] ファイル...\n"
    "    各ブックの表示されているシートごとのページ数と、その合計を表示します。\n"
    "\n"
    "run [オプション] ファイル...\n"
    "    指定した順にブックを一括処理します。処理する表示シートごとに、指定したヘッダー・\n"
    "    フッターを設定し、シートとブックをまたいで続く先頭ページ番号を付け、総ページ数の\n"
    "    コード &N を総ページ数で置き換えて印刷し、変更を保存するか元に戻します。\n"
    "    --sheets first|all                   処理するシート: 先頭シートのみ / 全シート (既定 all)\n"
    "    --pattern print|update|print-update  印刷 / 更新 / 印刷＆更新 (既定 print。print は\n"
    "                                         ファイルに書き込みません)\n"
    "    --numbering keep|continue            先頭ページ番号: そのまま / 全シートで連番 (既定 keep)\n"
    "    --first-page N                       最初の先頭ページ番号 (既定 1)\n"
    "    --keep-numbering                     新しい先頭ページ番号をファイルに残します\n"
    "    --total keep|replace                 &N をそのまま / 総ページ数で置換 (既定 keep)\n"
    "    --total-pages N                      総ページ数。0 または省略で先に算出します\n"
    "    --keep-total                         置き換えた総ページ数をファイルに残します\n"
    "    --left-header 文字列    --center-header 文字列    --right-header 文字列\n"
    "    --left-footer 文字列    --center-footer 文字列    --right-footer 文字列\n"
    "                                         その部分を設定します (\"\" で空に)。指定しない\n"
    "                                         部分はそのままです\n"
    "    --printer キュー                     このプリンターキューで印刷します\n"
    "    --pdf フォルダ                       シートごとに PDF ファイルをフォルダに出力します\n"
    "    --merged-pdf ファイル                処理全体を一つの PDF ファイルに出力します\n"
    "    --dry-run                            番号付けの計画だけを表示します。ファイルは読み取り\n"
    "                                         専用で開き、印刷も書き込みもしません\n"
    "    --json  --quiet\n"
    "\n"
    "text [--sheet 名前|番号] [--cached] ファイル\n"
    "    シートのセルを表示どおりの文字列で CSV に出力します (既定は先頭シート)。\n"
    "    数式は今計算した結果を表示します。--cached はファイルに保存された結果を表示します。\n"
    "\n"
    "import [--json] ファイル\n"
    "    ブックの先頭シートのヘッダー・フッター 6 か所を表示します。\n"
    "\n"
    "各コマンド共通のオプション:\n"
    "    --json     結果を JSON で標準出力に出します\n"
    "    --quiet    標準エラーに進み具合を出しません (端末では進捗バー、それ以外は 1 行ずつ)\n"
    "    --help     このヘルプ\n"
    "\n"
    "終了コード: 0 すべてのブックを処理した / 1 処理できないブックがあった (標準エラーに\n"
    "ブック名と理由を出します。run はそこで止まります) / 2 使い方の誤り\n";

}  // namespace

QString helpText(Language language) { return pick(language, kHelpEnglish, kHelpJapanese); }

QString usageText(Language language) { return pick(language, kUsageEnglish, kUsageJapanese); }

}  // namespace pagrin::cli
