// Token kinds of the DCL scanner, the parser's terminal symbols. The numbers are the
// interface: a character token is the character's code as an unsigned byte, 0 is the end
// of input, and 256 is the parser's error symbol, which the scanner never produces.
#pragma once

enum dlg_token : int {
    DCL_END_OF_INPUT = 0,
    DCL_COMMAND = 257,
    DCL_COMMAND_VARIABLE = 258,
    DCL_CONTROL = 259,
    DCL_DIALOG = 260,
    DCL_CONSTANT = 261,
    DCL_INT_VARIABLE = 262,
    DCL_DOUBLE_VARIABLE = 263,
    DCL_DOUBLE_CONSTANT = 264,
    DCL_LOCAL_VARIABLE = 265,
    DCL_STRING_CONSTANT = 266,
    DCL_STRING_CONSTANT_SINGLE = 267,
    DCL_STRING_VARIABLE = 268,
    DCL_VALUE_TABLE = 269,
    DCL_MEMBER = 270,
};
