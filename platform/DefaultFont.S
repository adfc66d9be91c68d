// The default font, built into the program so that texts draw without any font file.
    .section .rodata
    .balign 16
    .global sudoku_default_font_begin
    .global sudoku_default_font_end
sudoku_default_font_begin:
    .incbin SUDOKU_DEFAULT_FONT
sudoku_default_font_end:
    .section .note.GNU-stack,"",%progbits
