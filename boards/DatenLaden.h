// Reads every board folder and board file under data/ and prints the dump.
#pragma once

int DatenLaden();
