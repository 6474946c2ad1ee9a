# Applied to the generated parser at build time. After an error, a parser that discards
# the lookahead while the error status is 3 must read the next token in the same state, as
# yacc parsers do; the stock skeleton instead shifts the error token again, which reports
# a second "Unknown Syntax error in dialog" for tokens that should be dropped quietly.
# The build fails unless the change applies exactly once.
file(READ "${INPUT}" text)
set(discard "          yychar = TOK_DLG_YYEMPTY;\n        }\n    }\n\n  /* Else will try to reuse lookahead token")
set(retry "          yychar = TOK_DLG_YYEMPTY;\n          goto yybackup;\n        }\n    }\n\n  /* Else will try to reuse lookahead token")
string(LENGTH "${text}" length_before)
string(REPLACE "${discard}" "" without "${text}")
string(LENGTH "${without}" length_without)
string(LENGTH "${discard}" length_discard)
math(EXPR occurrences "(${length_before} - ${length_without}) / ${length_discard}")
if(NOT occurrences EQUAL 1)
  message(FATAL_ERROR "Parser change applies ${occurrences} times instead of once: ${INPUT}")
endif()
string(REPLACE "${discard}" "${retry}" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
