// The files of the COPY cross reference: the checks at the start of the run
// and the writing at its end.
#include "frontend/pgmana10_files.h"

#include <string>

#include "foundation/fatal.h"
#include "foundation/result_file.h"
#include "model/copy_cross_reference.h"
#include "platform/files.h"

namespace {

const char* const kModule = "word";
const std::string kFileName = "pgmana10.dat";
const std::string kWorkName = "pgmana10w.dat";

constexpr int kLineWork = 6625;
constexpr int kLineFile = 6638;
constexpr int kLineWorkRead = 6639;

}  // namespace

void Pgmana10_Check_Files(platform::File_System& files) {
    if (!files.Can_Write(kWorkName)) Fatal_Open(kModule, kLineWork, kWorkName);
    if (files.Exists(kWorkName) && !files.Can_Read(kWorkName)) Fatal_Open(kModule, kLineWorkRead, kWorkName);
}

void Pgmana10_Write_Files(platform::File_System& files, const Copy_Cross_Reference& cross) {
    using View = Copy_Cross_Reference::View;
    Result_File out;
    out.Open(files, kModule, kLineFile, kFileName);
    cross.Write(out, cross.In_Merge() ? View::Before_Last_Merge : View::Now);
    out.Close();
    // A run that merged nothing leaves the work copy as it found it.
    if (!cross.Merged()) return;
    Result_File work;
    work.Open(files, kModule, kLineWork, kWorkName);
    cross.Write(work, View::Before_Last_Merge);
    work.Close();
    if (!files.Can_Read(kWorkName)) Fatal_Open(kModule, kLineWorkRead, kWorkName);
}
