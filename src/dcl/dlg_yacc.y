/* The DCL grammar. Each rule's action calls a named operation of the loader; the moment
   an action runs (on reading a token, or when the token after it is seen) is part of the
   language, so mid-rule actions and default reductions stay as they are. */

%require "3.8"
%define api.pure full
%define api.prefix {dlg_yy}
%define api.token.prefix {TOK_}
%define api.value.type {dlg_value}
%param {dlg__parse& parser}
%expect 1

%code requires {
class dlg__parse;
struct dlg_value {
    int text;     /* index of the token's text in the parse's text list, -1 for none */
    int integer;  /* keyword row, character code */
};
}

%code {
#include <string>

#include "dcl/dcl_keywords.h"
#include "dcl/dlg_dcl.h"
#include "dcl/dlg_tokens.h"
#include "dcl/dlg_yacc.h"
#include "foundation/settings/bws_numbers.h"
#include "foundation/trace/bws_trace.h"

/* The stack holds 200 entries; pushing one more abandons the parse. It never grows, so
   its entries are never moved. */
#define YYINITDEPTH (dlg__parse::stack_limit + 1)
#define YYMAXDEPTH (dlg__parse::stack_limit + 1)
#define YYSTACK_USE_ALLOCA 0

static int dlg_yylex(DLG_YYSTYPE* value, dlg__parse& parser) {
    return parser.next_token(value->text, value->integer);
}

static void dlg_yyerror(dlg__parse& parser, const char* message) { parser.report_parse_error(message); }

#define TEXT(value) parser.text((value).text)
#define LOADER parser.loader()
}

%token DCL_COMMAND 257
%token DCL_COMMAND_VARIABLE 258
%token DCL_CONTROL 259
%token DCL_DIALOG 260
%token INT 261
%token DCL_INT_VARIABLE 262
%token DCL_DOUBLE_VARIABLE 263
%token REAL 264
%token LOCAL 265
%token STRING 266
%token BQSTRING 267
%token DCL_STRING_VARIABLE 268
%token DCL_VALUE_TABLE 269
%token DCL_MEMBER 270

%start file

%%

file:
    statements
    ;

statements:
    %empty
  | statements statement
    ;

/* After a bad statement the error token is shifted (bad_statement error) rather than the
   statement reduced: the one expected conflict. */
statement:
    block
  | assignment
  | missing_semicolon
  | bad_statement ';'
  | bad_statement
  | bad_statement error
    ;

block:
    '{' statements '}'
        { LOADER.dlg_error("Unexpected '{}' group. Not preceeded by : dialog or a control name."); }
  /* A word that is no control kind: named, so a misspelt kind is found at once. */
  | STRING '{'
        { LOADER.dlg_error_with_text("Unexpected '{}' group. Not preceeded by : dialog or a control name.", TEXT($1)); }
    statements '}'
  | header '{' statements '}'
        { LOADER.dcl_end_control(); }
    ;

header:
    DCL_CONTROL
        { LOADER.dcl_start_control($1.integer, ""); }
  | STRING ':' DCL_CONTROL
        { LOADER.dcl_start_template(TEXT($1), "", $3.integer); }
  | STRING ':' STRING
        { LOADER.dcl_start_template(TEXT($1), TEXT($3), DCL_INCLUDE_ROW); }
  | STRING ':' DCL_DIALOG
        { LOADER.dcl_start_dialog(TEXT($1)); }
    ;

assignment:
    DCL_COMMAND_VARIABLE '{'
        { LOADER.dcl_start_command_list($1.integer); }
    command_list '}'
        { LOADER.dcl_end_command_list(); }
  | DCL_COMMAND_VARIABLE '='
        { LOADER.dcl_start_command_list($1.integer); }
    command ';'
        { LOADER.dcl_end_command_list(); }
  | DCL_VALUE_TABLE '(' INT ')' STRING '=' INT ';'
        {
            BWS_TRACE("dlg__parse::dlg_parse")("905 Add to value table");
            LOADER.dcl_add_value(TEXT($5), atoi32(TEXT($7)), true, atoi32(TEXT($3)));
        }
  | DCL_VALUE_TABLE STRING '=' INT ';'
        { LOADER.dcl_add_value(TEXT($2), atoi32(TEXT($4)), false, 0); }
  | STRING ';'
        {
            LOADER.dcl_start_control(DCL_INCLUDE_ROW, TEXT($1));
            LOADER.dcl_end_control();
        }
  | DCL_INT_VARIABLE '=' INT ';'
        { LOADER.dcl_set_int($1.integer, atoi32(TEXT($3))); }
  | DCL_DOUBLE_VARIABLE '=' INT ';'
        { LOADER.dcl_set_double($1.integer, atof_c(TEXT($3))); }
  | DCL_DOUBLE_VARIABLE '=' REAL ';'
        { LOADER.dcl_set_double($1.integer, atof_c(TEXT($3))); }
  | DCL_STRING_VARIABLE '=' INT ';'
        { LOADER.dcl_set_string($1.integer, TEXT($3)); }
  | DCL_STRING_VARIABLE '=' REAL ';'
        { LOADER.dcl_set_string($1.integer, TEXT($3)); }
  | DCL_STRING_VARIABLE '=' BQSTRING ';'
        { LOADER.dcl_set_string($1.integer, TEXT($3)); }
  | DCL_STRING_VARIABLE '=' STRING DCL_MEMBER ';'
        { BWS_TRACE("dlg__parse::dlg_parse", TRACE_KIND_DEBUG_ERROR)("Member not allowed"); }
  | DCL_STRING_VARIABLE '=' STRING ';'
        { parser.string_assignment($1.integer, TEXT($3)); }
    ;

command_list:
    command ';'
  | command_list command ';'
    ;

command:
    STRING
        { parser.unknown_command(TEXT($1)); }
  | '!'
        { LOADER.dcl_start_command("dc_print", ""); }
    parameter
        { LOADER.dcl_end_command(); }
  | LOCAL '=' DCL_COMMAND
        { LOADER.dcl_start_command(TEXT($3), TEXT($1)); }
    '(' parameters ')'
        { LOADER.dcl_end_command(); }
  | DCL_COMMAND
        { LOADER.dcl_start_command(TEXT($1), ""); }
    '(' parameters ')'
        { LOADER.dcl_end_command(); }
    ;

parameters:
    %empty
  | parameter
  | parameters ',' parameter
    ;

parameter:
    LOCAL
        { LOADER.dcl_add_parameter(TEXT($1), 2); }
  | INT
        { LOADER.dcl_add_parameter(TEXT($1), 1); }
  | REAL
        { LOADER.dcl_add_parameter(TEXT($1), 1); }
  | STRING
        { LOADER.dcl_add_parameter(TEXT($1), 1); }
    ;

/* A value followed by what was meant to begin the next statement. */
missing_semicolon:
    BQSTRING next
        { LOADER.dlg_error_with_text("Missing semicolon after string", TEXT($1)); }
  | STRING next
        { LOADER.dlg_error_with_text("Missing semicolon after string", TEXT($1)); }
  | DCL_CONTROL next
        { LOADER.dlg_error("Missing semicolon"); }
  | DCL_INT_VARIABLE '=' INT next
        { LOADER.dlg_error_with_text("Missing semicolon after int constant", TEXT($3)); }
  | DCL_DOUBLE_VARIABLE '=' INT next
        { LOADER.dlg_error_with_text("Missing semicolon after int value", TEXT($3)); }
  | DCL_DOUBLE_VARIABLE '=' REAL next
        { LOADER.dlg_error_with_text("Missing semicolon after real value", TEXT($3)); }
  | DCL_STRING_VARIABLE '=' INT next
        { LOADER.dlg_error_with_text("Missing semicolon after int constant", TEXT($3)); }
  | DCL_STRING_VARIABLE '=' REAL next
        { LOADER.dlg_error_with_text("Missing semicolon after real constant", TEXT($3)); }
  | DCL_STRING_VARIABLE '=' BQSTRING next
        { LOADER.dlg_error_with_text("Missing semicolon after translated string", TEXT($3)); }
  | DCL_STRING_VARIABLE '=' STRING next
        { LOADER.dlg_error_with_text("Missing semicolon after string constant", TEXT($3)); }
    ;

next:
    REAL
  | INT
  | BQSTRING
  | STRING
  | DCL_CONTROL
  | DCL_INT_VARIABLE
  | DCL_DOUBLE_VARIABLE
  | DCL_STRING_VARIABLE
    ;

bad_statement:
    error
        { LOADER.dlg_error("Unknown Syntax error in dialog"); }
  | DCL_VALUE_TABLE '(' filter_value
        { parser.value_table_filter_error(TEXT($3)); }
  | DCL_DOUBLE_VARIABLE '=' STRING
        { LOADER.dlg_error_with_text("Cannot set this variable to a string. Floating point value expected.", TEXT($3)); }
  | DCL_INT_VARIABLE '=' REAL
        { LOADER.dlg_error_with_text("Cannot set this variable to a floating point value. Integer value expected.", TEXT($3)); }
  | DCL_INT_VARIABLE '=' STRING
        { LOADER.dlg_error_with_text("Cannot set this variable to a string. Integer value expected.", TEXT($3)); }
  | STRING '=' REAL
        { LOADER.dlg_error_with_text("Unknown variable to left of '='", TEXT($1)); }
  | STRING '=' STRING
        { LOADER.dlg_error_with_text("Unknown variable to left of '='", TEXT($1)); }
  | STRING '=' INT
        { LOADER.dlg_error_with_text("Unknown variable to left of '='", TEXT($1)); }
    ;

filter_value:
    STRING
  | BQSTRING
  | REAL
  | INT
    ;

%%

int dlg__parse::dlg_parse(cl_dcl_loader& loader) {
    loader_ = &loader;
    texts_.clear();
    return dlg_yyparse(*this) == 0 ? 0 : 1;
}
