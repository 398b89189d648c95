// The two files of the COPY cross reference in the working folder:
// pgmana10.dat, the cross reference, and pgmana10w.dat, the work copy that
// holds the file as it was before the last program's merge. The run checks at
// its start that both can be written and writes them when it ends, on an
// error too (module "word").
#pragma once

namespace platform {
class File_System;
}
class Copy_Cross_Reference;

// Ends the run when the work copy cannot be written or read: line 6625 for
// writing, 6639 for reading; nothing is changed or made. pgmana10.dat is made
// with its heading at the start of the run by the entry point.
void Pgmana10_Check_Files(platform::File_System& files);

// Writes pgmana10.dat (line 6638) and, once a merge has begun in the run,
// pgmana10w.dat (6625, then 6639 when it cannot be read back): with every
// merge completed, and the work copy as before the last. A merge that did not
// complete is left out of both.
void Pgmana10_Write_Files(platform::File_System& files, const Copy_Cross_Reference& cross);
