#pragma once

// 1 when the two rectangles overlap; touching edges count.
int RectsOverlap(int x0, int y0, int w0, int h0, int x2, int y2, int w2, int h2);
