/*
 * Checks how chgtxt turns a label, a base name and one batch line into a list line, a part name
 * and a short name. A table of cases goes through interpret(), which loads the global CMDL, calls
 * chgtxt and hands back the three results. Other tests read the effects left in shared state: the
 * message log, the warning flag, the running number, segment colours and text characters. The last
 * two tests run whole imports through listParts() and read the list file. Globals outlive a call,
 * so a test sets what its kinds read before it calls.
 */
#include "parttext/chgtxt.h"

#include <limits>

#include "partmodel/part_model.h"
#include "run/input_kind.h"
#include "setup/dflint.h"
#include "store/atribs.h"
#include "support/batch.h"
#include "support/dxf.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

using ::testing::EndsWith;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;
using String = std::string;

// The values r4, mat6, 7, 17 and 18 carry the number of their own column, counted from 1, so an
// expected line shows which column a value was taken from. The definitions down to `tokens` must
// stay above `cases`, whose entries are built from them when the program starts.
const String fullLine = R"(job,in/ord/file.dxf,,r4,,mat6,7,Yes,No,no,,"30",No,a,b,c,17,18,end)";
// Differs from `fullLine` only in column 13, m for No, which brings out the mirror handling of the
// kinds that have one; kind 56, for example, lists JOB/ASM_STEEL-SIM with it.
const String mirrorLine = R"(job,in/ord/file.dxf,,r4,,mat6,7,Yes,No,no,,"30",m,a,b,c,17,18,end)";
// Cutting off `job` leaves column 1 empty but keeps its comma, so the other columns do not move.
const String noAssemblyLine = fullLine.substr(3);
// A token's text gives its position. Kind 3 with type GER expects "t1,t2,t4,t3,t5", so the part
// name comes from token 4 and the material from token 3.
const String tokens = "t1;t2;t3;t4;t5;t6;t7;t8;t9;t10";

// What the forms of the list line make of `fullLine` from column 6 on.

String tail(const String& last = "end") { return R"(Yes,No,no,,"30",No,a,b,c,17,18,)" + last; }
// Same columns as tail(), but the rotation has been rewritten and has lost its quotes: "30" in the
// batch line comes out as a bare 30.
String split(const String& rotation = "30", const String& last = "end", const String& mirror = "No") {
  return "Yes,No,no,," + rotation + "," + mirror + ",a,b,c,17,18," + last;
}
// The four flags are padded to four characters and are not copies of the batch line: its third
// flag is `no`, yet Yes is the default here.
String spelled(const String& rotation, const String& last = "end",
               const String& flags = "Yes ,No  ,Yes ,No  ") {
  return flags + "," + rotation + ",No,a,b,c,17,18," + last;
}
String three(const String& flags, const String& last = "end") {
  return flags + R"(,,"30",No,a,b,c,17,18,)" + last;
}
// Flags are cut to their first letter and an empty one becomes a blank, so Yes,No,no, turns into
// Y, N, n and a blank. The mirror column is blank too, although the batch line says No.
String wide(const String& rotation, const String& flags = "Y,N,n, ") {
  return flags + "," + rotation + ", ,a,b,c,17,18,end";
}
// Of the batch line only 17 and 18 get through; the rest is fixed. The text ends in a comma
// because the callers append the last column themselves, as in fixedColumns("45") + "NOTE".
String fixedColumns(const String& rotation) {
  return "No  ,Yes ,No  ,Yes ," + rotation + ",No, , , ,17,18,>,0, , , ,";
}

// The members are filled in order, so a case that gives its own batch line has to give the base
// name as well.
struct Input {
  int kind;
  String type, label, baseName = "base", batchLine = fullLine;
};

struct Output {
  String line, name, shortName;

  bool operator==(const Output&) const = default;
  // The brackets make leading and trailing blanks visible in a failure message; several expected
  // lines start with a blank.
  friend std::ostream& operator<<(std::ostream& out, const Output& output) {
    return out << '[' << output.line << "] [" << output.name << "] [" << output.shortName << ']';
  }
};

// The type matters as much as the kind: kind 3 takes the part name from token 4 for GER but from
// the base name for APT1. A kind can therefore occur in several groups below.
struct Case {
  Input input;
  Output expected;
};

// clang-format off
const Case cases[] = {
    // Numbered tokens.
    {{0, "DXF", "P1,STEEL,4,90"}, {"job,r4,P1,STEEL,4," + wide("90"), "P1", "P1"}},
    {{0, "DXF", ""}, {"job,r4, ,mat6, ," + wide("30"), "", ""}},
    {{12, "DXF", "P1,,4,,y,n,N,Y,5,6,M"}, {"job,r4,P1,mat6,4,\x18,\x1b,n,\x1d,30,M,a,b,c,5,6,end", "P1", "P1"}},
    {{102, "DXF", "P1"}, {"job,r4,P1,mat6, ," + wide("30"), "P1", "P1"}},
    {{std::numeric_limits<int>::min(), "DXF", "P1"}, {"job,r4,P1,mat6, ," + wide("30"), "P1", "P1"}},
    {{17, "CPD", "P1"}, {"job,r4,P1,mat6, ," + wide("30"), "P1", "P1"}},
    {{18, "cpd", "P1"}, {"job,r4,P1,mat6, ," + wide("30"), "P1", "P1"}},
    {{51, "CPD", "P1"}, {"job,r4,P1,mat6, ," + wide("30"), "P1", "P1"}},
    {{52, "IGSX", "P1"}, {"job,r4,P1,mat6, ," + wide("30"), "P1", "P1"}},
    {{-10, "DXF", "A,B,P1,ALU,2,45,,Y"}, {"A,B,P1,ALU,2," + wide("45", "Y,\x1b,n, "), "P1", "P1"}},
    {{11, "DXF", "B,P1,ALU,2,45"}, {"job,B,P1,ALU,2," + wide("45"), "P1", "P1"}},
    {{13, "DXF", "P12,ALU,2"}, {"ord,file,ord/P12,ALU,2," + wide("30"), "ord/P12", "ord/P12"}},
    {{14, "DXF", "A;;p 1.x/y;M;2;45;Y;Y;Y;Y;5;6;M"},
     {"A,r4,p_1-x-y,M,2,\x18,\x1b,\x19, ,45, ,a,b,c,5,6,end", "p_1-x-y", "p_1-x-y"}},
    {{14, "DXF", "A;B"}, {"A,B,job,mat6, ," + wide("30"), "job", "job"}},
    {{15, "DXF", "ABCDEFGHIJKLMN;abcdefghijklmnop;3;ALU"},
     {"ABCDEFGHIJKLMN,abcdefghijklmnop,ABCDEFGHIJKLMN_abcdefghi,ALU,3," + wide("30"),
      "ABCDEFGHIJKLMN_abcdefghijklmnop", "ABCDEFGHIJKLMN_a"}},
    {{5, "DXF", "P1,ALU,2,Y,N,n,,8,9"}, {"job,file,P1,ALU,2,\x18, ,\x19, ,\"30\",No,a,b,c,8,9,end", "P1", "P1"}},

    // Grains.
    {{16, "DXF", "ASM X SUB STEEL 0/90"},
     {"ASM,SUB,ASM_SUB,STEEL,7," + wide("0.0", "\x18,\x1b,\x19, "), "ASM_SUB", "ASM_SUB"}},
    {{16, "DXF", "ABCDEFGHIJKLMNOPQRST X abcde STEEL 045"},
     {"ABCDEFGHIJKLMNOPQR,ST/abcde ,ABCDEFGHIJKLMNOPQRST_abc,STEEL,7," + wide("045", " ,\x1b, , "),
      "ABCDEFGHIJKLMNOPQRST_abcde", "ABCDEFGHIJKLMNOP"}},
    {{16, "DXF", "A X B"}, {"A,B,A_B,mat6,7," + wide("- ", " ,\x1b, , "), "A_B", "A_B"}},
    {{100, "CPD", "A;;P.1; x y CF 45"}, {"A,P.1,P_1,CF,7," + wide("-45", " ,\x1b, , "), "P_1", "P_1"}},
    {{100, "CPD", "A;;P; x y CF +45"}, {"A,P,P,CF,7," + wide("-45", " ,\x1b, , "), "P", "P"}},
    {{100, "CPD", "A;;P; x y CF -45"}, {"A,P,P,CF,7," + wide("45", " ,\x1b, , "), "P", "P"}},
    {{100, "CPD", "A;;P; x y CF N/A"}, {"A,P,P,CF,7," + wide("0.000", " , , , "), "P", "P"}},
    {{100, "CPD", "A;;P; x y CF 45/135"}, {"A,P,P,CF,7," + wide("0.00000", " , , , "), "P", "P"}},

    // A few tokens.
    {{4, "DXF", "P1 more"}, {"job,r4,P1,mat6,7," + split(), "P1", "P1"}},
    {{32, "DXF", "A B,C"}, {"A,B,C,A B,mat6,7," + split(), "A B", "A B"}},
    {{37, "DXF", "RV:A;PN:X12;RW:STEEL;RV:B;pn:no"}, {"job,B,X12,STEEL,7," + split(), "X12", "X12"}},
    {{37, "DXF", "x"}, {"job, ,base, ,7," + split(), "base", "base"}},
    {{38, "DXF", "PART:X;MATERIAL:ALU;REV:C"}, {"X,C,X,ALU,7," + split(), "X", "X"}},
    {{7, "DXF", "A,B=X,C=Y,D E"}, {"X,E,Y,A,7," + split(), "Y", "X-E"}},
    {{47, "DXF", "ABCDEFGHIJKLMN,0"},
     {"job,r4,job/ABCDEFGHIJKLMN,mat6,1," + split(), "job/ABCDEFGHIJKLMN", "b/ABCDEFGHIJKLMN"}},
    {{43, "DXF", "P12;ALU 3MM;JOB7;B"}, {"JOB7,B,P12,ALU 3MM,7," + split(), "P12", "P12"}},
    {{31, "DXF", "3,-A,MT", "base", R"(c:\in\job,in/file.dxf)"},
     {"job, ,job-A,MT,3,Yes,Yes,Yes,Yes,0,No,,,,45,5,>,0,,,,file.dxf=0.", "job-A", "job-A"}},
    {{51, "DXF", "asm.steel.b.2.p 7", "base", noAssemblyLine},
     {R"(ASM,B,ASM/P_7,STEEL,2,YES,NO,NO,,"30",NO,A,B,C,17,18,END)", "ASM/P_7", "given"}},
    {{56, "DXF", "asm.steel", "base", mirrorLine},
     {R"(JOB,ASM_STEEL,JOB/ASM_STEEL-SIM,MAT6,7,YES,NO,NO,,"30",M,A,B,C,17,18,END)", "JOB/ASM_STEEL-SIM", "given"}},
    {{59, "IGS", "NO-TEXT (x)", "a.b", ",,,,,m,7,x"}, {"a.b,NO-TEXT_(X),a-b/5,M,7,X", "a-b/5", "given"}},
    {{2, "DXF", "K-123456789-A1B2.B;STEEL 2;x;5"},
     {"1234567,A1B,K-123456789-A1B2-B,STEEL-2,5," + split(), "K-123456789-A1B2-B", "K-123456789-A1B2"}},
    {{19, "DXF", "PLATE-12-B7;ALU"}, {"job,PLATE-12-,PLATE-12-B7,ALU,7," + split(), "PLATE-12-B7", "PLATE-12-B7"}},
    {{19, "CPD", "NO-TEXT"}, {"job,5 ,5,mat6,7," + split(), "5", "5"}},
    {{19, "CAT", "P7"}, {"job,P7 ,job/P7,mat6,7," + split(), "job/P7", "job/P7"}},
    {{29, "DXF", "P7"}, {"job,base,base/P7,mat6,7," + split(), "base/P7", "P7"}},
    {{50, "DXF", "PAN.EL_12A"}, {"job,PAN.ELA,job/PAN-ELA,mat6,7," + tail("12"), "job/PAN-ELA", "PAN.ELA"}},
    {{61, "DXF", "P", "base", noAssemblyLine}, {"base,P ,base/P,mat6,7," + tail(""), "base/P", "P"}},
    {{46, "DXF", "P_12"}, {"job,r4,job/P,mat6,7," + tail("12"), "job/P", "P"}},

    // Names from files.
    {{101, "DXF", "", "A&C.EFGHIJKL"},
     {"A_C-EFGHIJ, ,A_C-EFGHIJ/P5,,1,Y,Y,Y,Y,0.0,N,a,b,c,17,18,end", "A_C-EFGHIJ/P5", "A_C-EFGHIJ/P5"}},
    {{55, "DXF", "", "AB-C.D&EF"}, {"job,AB,AB/C D&E_5,mat6,7," + tail("AB-C D&EF"), "AB/C D&E_5", "AB/C D&E_5"}},
    {{68, "DXF", "", "base", "job,in/J_A_12_ST_X_Y.DXF,,,,,,8,9,10,11,12,13,end"},
     {R"(job,A,job/12-ST,X,1,8,9,10,11,12,13,"J_A_12_ST_X_Y-DXF")", "job/12-ST", "12-ST"}},
    {{68, "DXF", "", "base", ",J_A_12_ST,,,,,,8,9,10,11,12,end"},
     {R"(J_A_12_ST,A,J_A_12_ST/12,ST,1,8,9,10,11,12,"J_A_12_ST")", "J_A_12_ST/12", "12"}},
    {{70, "DXF", ""}, {"job, ,job/file, ,1," + split(), "job/file", "given"}},
    {{70, "DXF", "", "base", noAssemblyLine}, {"file, ,file, ,1," + split(), "file", "given"}},
    {{57, "DXF", "", "JOB_X_123P45_STEEL_A"}, {"123,JOB,123/P45,STEEL,1," + tail("A"), "123/P45", "P45"}},
    {{69, "DXF", "", "JOB_123P45_STEEL_A"}, {"123,JOB,123/P45,STEEL,1," + tail("A"), "123/P45", "P45"}},
    {{69, "DXF", ""}, {"job,r4,base,mat6,1," + tail("0"), "base", "base"}},
    {{59, "DXF", "CF,x", "ply.1 cut piece.7"}, {"job,r4,P1 C7,CF,7," + tail(), "P1 C7", "P1 C7"}},
    {{54, "DXF", "p1", "ab_12x7_c"}, {"JOB,X,X/P1,7,7," + tail("ab_12x7_c"), "X/P1", "p1"}},
    {{54, "DXF", "p1", "ab_12"}, {"JOB,1,1/P1,2,7," + tail("ab_12"), "1/P1", "p1"}},
    {{54, "DXF", "p1"}, {"JOB,,/P1, ,7," + tail("base"), "/P1", "p1"}},
    {{54, "CPD", tokens, "ab_12x7"}, {"JOB,12X7,12X7/T3,T4,7," + tail("ab_12x7"), "12X7/T3", "t3"}},
    {{44, "CPD", tokens}, {"JOB,JOB,JOB/T3,T4,7," + tail("base"), "JOB/T3", "t3"}},

    // Plies.
    {{60, "DXF", "a12*4;ord;7;1;1"}, {" ,A12_4,A12/A12_4,ORD_7,1," + three("No  ,Yes ,No  ", "BEVEL"), "A12/A12_4", "A12_4"}},
    {{60, "DXF", "A1;ord;7"}, {" ,A1,A1,ORD_7,1," + three("Yes ,Yes ,Yes "), "A1", "A1"}},
    {{57, "CDT", tokens}, {"T8,T9T10,T8/T1,T3,1," + tail("T4"), "T8/T1", "T2"}},
    {{59, "CDT", tokens}, {"T7,T10,T7/T2,T3,1," + tail("T4"), "T7/T2", "T2"}},
    {{69, "CDT", "1;p/2;0/90;0/90;;;;a?;;9"}, {"A_,9,A_/P-2,0/90,1," + tail("0-90"), "A_/P-2", "P-2"}},
    {{57, "CPD", "job;seq1;joba_jobb;m/1;n"}, {"JOB,SEQ1,JOB/A_B,M-1,1," + tail("N"), "JOB/A_B", "A_B"}},
    {{69, "CPD", "job;xseq1;joba;m;n"}, {"JOB,1,JOB/A,M,1," + tail("N"), "JOB/A", "A"}},
    {{6, "CPD", "A1;R2;P.3.4;MAT;NOTE"}, {"A1,R2,A1/P-3-4,MAT,1," + fixedColumns("0.0") + "NOTE", "A1/P-3-4", "A1/P-3-4"}},
    {{16, "CPD", "ABCDEFGHIJKL;R2;P.3.4;MAT;NOTE;45"},
     {"ABCDEFGHIJKL,P_3.4,ABCDEFGHIJKL/P_3-4,MAT,1," + fixedColumns("45") + "NOTE", "ABCDEFGHIJKL/P_3-4", "CDEFGHIJKL/P_3-4"}},
    {{50, "CPD", "A;B.C_D;E.F;M,1;NOTE"}, {"A,C_D,A/E_F,M 1,1," + split("30", "NOTE"), "A/E_F", "E_F"}},
    {{2, "CPD", "ABCDEFGHI;B-CDEF;E.F.G;M;N;45"},
     {"ABCDEFGHI,CDEF,ABCDEFGHI-E_F-G,M,1," + split("45", "N"), "ABCDEFGHI-E_F-G", "E_F.G"}},
    {{24, "CPD", "A;B.C;E;M;N"}, {"A,B.C,A/E,M,1," + split("30", "N"), "A/E", "E"}},
    {{56, "CPD", "A;B C;E;M;N", "base", mirrorLine}, {"A,C,A/E-SIM,M,1," + split("30", "N", "m"), "A/E-SIM", "E"}},
    {{59, "CPD", "A;B_C;E;M;N"}, {"A,C,A/E,M,1," + split("30", "N"), "A/E", "E"}},
    {{52, "IGES", "p/1", "AB-1-2B"}, {"AB,AB-1-2,AB-1-2B/P-1,1,1," + tail(), "AB-1-2B/P-1", "P-1"}},
    {{52, "CPD", "ab-1-2b;;p*;0/90"}, {"AB,AB-1-2,AB-1-2B/P_,0/90,1," + tail(), "AB-1-2B/P_", "P_"}},
    {{52, "DXF", "12b;p*;0/90"}, {"base,12,12B/P*,0/90,1," + tail(), "12B/P*", "P*"}},
    {{52, "GGT2", tokens}, {"base,T1,T1/T2,T3,1," + tail(), "T1/T2", "T2"}},
    {{52, "CDT", tokens}, {"T8,T7,T7/T2,T3,1," + tail(), "T7/T2", "T2"}},
    {{52, "OPT", "ab-12-07c;p;;m;1024"}, {"AB,AB-12-7,AB-12-7C/P,M,1," + three("No  ,Yes ,No  "), "AB-12-7C/P", "P"}},
    {{18, "optx", "p;;;91-ab;-2"}, {"91,P,91/P,91-AB,1," + three("Yes ,Yes ,Yes "), "91/P", "P"}},

    // Flags in words.
    {{1, "DXF", "p-100 X 90 (steel)"}, {"job,p-100,p-100,steel,7," + spelled("90"), "p-100", "p-100"}},
    {{6, "DXF", "p-100"}, {"BASE,100,P-100,MAT6,7," + spelled("30"), "P-100", "p-100"}},
    {{17, "DXF", "A x 45"}, {"job,base,base-A,mat6,7," + spelled("45"), "base-A", "base-A"}},
    {{18, "DXF", "a.*;M;;note"}, {"base,a__,base-a__,M,7," + spelled("30", "note"), "base-a__", "a__"}},
    {{18, "DXF", "-a"}, {"base,-a,base-a,mat6,7," + spelled("30"), "base-a", "-a"}},
    {{21, "DXF", "p;m;a;0/90 x;r"}, {"A,R,P,M,7," + spelled("0.0"), "P", "p"}},
    {{21, "CDT", tokens}, {"JOB,T5,T1,T2,7," + spelled("t4"), "T1", "t1"}},
    {{45, "CDT", tokens}, {"JOB,T2,T1,T3,7," + spelled("0"), "T1", "t1"}},
    {{22, "DXF", "p;m;as;45;r;1; x;y"}, {"AS,R,AS/P,M,7," + spelled("45", "x;y", "Yes ,No  ,No  ,No  "), "AS/P", "R"}},
    {{22, "DXF", "p;m;as;45;r;2; x;y"}, {"AS,R,AS/P,M,7," + spelled("45", "x;y", "No  ,Yes ,No  ,No  "), "AS/P", "R"}},
    {{22, "DXF", "p;m;as;45;r;3; x;y"}, {"AS,R,AS/P,M,7," + spelled("45", "x;y", "No  ,No  ,No  ,No  "), "AS/P", "R"}},
    {{22, "DXF", "p;m;as;45;r;4; x;y"}, {"AS,R,AS/P,M,7," + spelled("45", "x;y"), "AS/P", "R"}},
    {{22, "CDT", "1;r;steel |0/90"}, {"JOB,R,FILE,STEEL,1," + spelled("30", "1;r;steel |0/90"), "FILE", "FILE"}},

    // Labels that are passed on.
    {{15, "CDT", tokens, "abcdefghijklmnopqrst"},
     {"t8_t7,t2,ABCDEFGHIJKLMNOPQRST,t3,1," + split("30", tokens), "ABCDEFGHIJKLMNOPQRST", "EFGHIJKLMNOPQRST"}},
    {{42, "CDT", ";P;;;;;;AB3_X", "a.b", mirrorLine}, {"AB4_X,P,A-B,mat6,1," + split("30", ";P;;;;;;AB3_X", "m"), "A-B", "A-B"}},
    {{42, "DXF", tokens}, {"t8,t1,t1,t3,1," + split("30", tokens), "t1", "t1"}},
    {{41, "DXF", tokens, "a.b"}, {"t8,t9;t10,A-B,t3,1," + split("30", tokens), "A-B", "A-B"}},
    {{41, "gGN", "p 1.2"}, {"job,r4,BASE/p_1-2,mat6,1," + split("30", "p 1.2"), "BASE/p_1-2", "BASE/p_1-2"}},
    {{49, "CDT", "p"}, {"job, ; ,BASE,mat6,1," + split("30", "p"), "BASE", "BASE"}},
    {{49, "DXF", "p 1.2"}, {"BASE,r4,BASE/p_1-2,mat6,1," + split("30", "p 1.2"), "BASE/p_1-2", "BASE/p_1-2"}},

    // Cutting tables.
    {{3, "GER", tokens}, {"t1,t2,t4,t3,t5," + split(), "t4", "t4"}},
    {{40, "CDT", tokens}, {"t1,t2,base,t3,t5," + split("30", "t4"), "base", "base"}},
    {{3, "APT1", tokens}, {"t1,t2,base,mat6,t5," + split(), "base", "base"}},
    {{9, "DXF", ""}, {"job,r4,base,mat6,7," + split("-30."), "base", "base"}},
    {{9, "UG", "ABCDEFGHIJKLMNOPQRSTUV;r;m;90;2;6"},
     {"ABCDEFGHIJKLMNOPQRSTUV,r;6,ABCDEFGHIJKLMNOPQRST6,m,2," + split("-90."), "ABCDEFGHIJKLMNOPQRST6", "ABCDEFGHIJKLMNOP"}},
    {{8, "UG", tokens}, {"t1, ;t6,t1t6,t3,t5," + split("t4"), "t1t6", "t1t6"}},
    {{3, "CAT", "ABCDEFGHIJKLMNOPQRSTUV;r;m;90;p", "a_b_c_d"}, {"ABCDEFGHIJKLMNOPQRST,r;c,DP,m,1," + split("90"), "DP", "DP"}},
    {{8, "DXF", tokens, "a_b_" + String(39, 'c') + "_d."},
     {"t1,t2;" + String(37, 'c') + "  ,D_T5,t3,t5," + split(), "D_T5", "t5-t3"}},
    {{35, "CDT", "1;pl-7;m;4;5;;;8;;10", "a_b_c_d"}, {"1,10;c,D-8-PL7,m,5," + split("30", "4"), "D-8-PL7", "pl7-m"}},
    {{35, "APT", "a,r,m"}, {"a,r,base,m,7," + split(), "base", "base"}},
    {{64, "CDT", tokens}, {"t1,t8,T8/T2,t3,t5," + split("30", "t4"), "T8/T2", "T8/T2"}},
    {{64, "DXF", "p.1"}, {"base,r4,r4-p_1,mat6,7," + split(), "r4-p_1", "r4-p_1"}},
    {{65, "DXF", tokens}, {"t8,t7,t8/t2,t3,t5," + split(), "t8/t2", "t2"}},
    {{65, "ISO", "a;p.1;m"}, {"a,r4,a/p_1,mat6,7," + split(), "a/p_1", "p.1"}},
    {{71, "DXF", "QTY:3;CODE:M;p.1;R;"}, {"base,R,R/p_1,M,3," + split(), "R/p_1", "p.1"}},
    {{71, "DXF", "R;"}, {"base,R,R/ ,mat6,1," + split(), "R/", ""}},
    {{36, "CDT", "ord-p1;2;m;4;5;6;7;8;9;10", "a_b_c"}, {"ord-8,c-b,p1,m,5," + split("30", "9;10"), "p1", "p1 9 10"}},
    {{39, "DXF", "a100-s235;m;s235 2 abcdefgh xy"},
     {"A100-,R4,A100-/S235,M,7,YES,NO,NO,,30,NO,A,B,C,17,18,A100-S235;S235;2;ABCDE;FGH XY", "a100-/s235", "S235"}},
    {{39, "DXF", "ABC123;M;XYZ"}, {"ABC12,R4,ABC12/XYZ,M,7,YES,NO,NO,,30,NO,A,B,C,17,18,ABC123;XYZ; ; ;", "ABC12/XYZ", "XYZ"}},
    {{39, "CPD", "JOB-12;2;XP1P7;M;5"}, {"JOB,12,JOB/P7,M,7,YES,NO,NO,,30,NO,A,B,C,17,18,JOB;P7;2;5;-", "JOB/P7", "P7"}},
    {{39, "GGT", "1;2;3;4;5;6;7;8;ABCDEFGHIJKLMNOP"},
     {"ABCDEFGHIJK,MNO,ABCDEFGHIJK/3,2,7,YES,NO,NO,,0.0,NO,A,B,C,17,18,1;3;4;5;6", "ABCDEFGHIJK/3", "3"}},

    // Design systems.
    {{20, "UG", "X_1;AB_C_03_D_E_F"}, {"A,P1,P1/1-F-AB,CARBON/P2,7," + split(), "P1/1-F-AB", "P1/1-F-AB"}},
    {{33, "UG", "X;AB_P45_03_D_I", "base", mirrorLine}, {"B,P2,P2/0--AB,CARBON/P2,7," + split("-45", "end", " "), "P2/0--AB", "P2/0--AB"}},
    {{23, "UG", "X_1;AB_N90_04_D_I_F"}, {"A,r4,r4/1-F-AB,04,7," + split("-90", "end", "M"), "r4/1-F-AB", "r4/1-F-AB"}},
    {{24, "WEX", "A;R;M;4;NOTE"}, {"job,R,R/M-4, ,1," + split(" ", "NOTE"), "R/M-4", "R/M-4"}},
    {{44, "WEX", "A;R;M;4;; x CF 45"}, {"job,R,R/M-4x,CF,1," + split("45"), "R/M-4x", "R/M-4x"}},
    {{20, "IGS", tokens}, {"t8,t8,base,t3,t5," + split("t4", "t4"), "base", "base"}},
    {{24, "CDT", "1;2;m,x;4;5;6;7;8"}, {"8,8,base,m,5," + split("0", "4"), "base", "base"}},
    {{44, "CDT", tokens}, {"job,t8,base,t3,t5," + split("0", "t1;t4;t9;t10"), "base", "base"}},
    {{34, "CDT", ";12;M;;2;;ASM", "base", mirrorLine}, {"ASM-001,13,base,M,2," + split("0", "end", "m"), "base", "base"}},
    {{24, "IGS", tokens, "base", fullLine + R"(,"J1;OLD")"}, {"job,t2,t2/t6,t3,t5," + split("t4", R"(end,"J1;t7")"), "t2/t6", "t2/t6"}},
    {{24, "IGS", tokens, "base", fullLine + R"(,"J1")"}, {"job,t2,t2/t6,t3,t5," + split("t4", R"(end,"J1;t7")"), "t2/t6", "t2/t6"}},
    {{34, "CPD", "P-12", String(38, 'b')},
     {String(36, 'b') + "-000,12," + String(38, 'b') + "/12,mat6,7," + split(), String(38, 'b') + "/12", String(13, 'b') + "/12"}},
    {{20, "DXF", "A-B-C-D-E-F-G"}, {"job,A-C,A-C/D-E-F,mat6,7," + split("30", "G"), "A-C/D-E-F", "A-C/D-E-F"}},
    {{44, "DXF", "A-B"}, {"job,A,A,mat6,7," + split(), "A", "A"}},

    // Short batch lines.
    {{0, "DXF", "P1,STEEL,4,90,,,,,30,6", "one", "one.dxf"}, {"one.dxf, ,P1,STEEL,4, , , , ,90, ,,,,30,6,", "P1", "P1"}},
    {{0, "DXF", "P1", "p", "j,,,,,,,,,,,,,a,b"}, {"j, ,P1, , , , , , , , ,a,b,, , ,", "P1", "P1"}},
    {{4, "DXF", "P1", "p", "p.dxf,,,R4,,MAT6,7,Yes"}, {"p.dxf,R4,P1,MAT6,7,Yes  ,", "P1", "P1"}},
    {{46, "DXF", "P_123456", "p", "p.dx"}, {"p.dx, ,p-dx/P, ,6", "p-dx/P", "P"}},
    {{69, "DXF", "", "p", "p.dxf"}, {"p.dxf, ,p, ,1,", "p", "p"}},
};
// clang-format on

class PartTexts : public Batch {
 protected:
  // Puts the input into CMDL, which chgtxt reads besides its arguments, and gathers the results.
  // `name` goes in as the base name and comes back as the part name. The running number is updated
  // in the fixture, so a caller that depends on it sets it first.
  Output interpret(const Input& input) {
    CMDL.inputKind = input.kind;
    CMDL.inputTypeCode = input.type;
    CMDL.batchLine = input.batchLine;
    String name = input.baseName;
    // A kind that leaves the short name alone gives back `given`, as 70 does in the table. The
    // limit is 16 characters, so kind 47 ends with b/ABCDEFGHIJKLMN, the last 16 of its part name.
    Text<16> shortName("given");
    const String line = chgtxt(input.label, name, shortName, runningNumber);
    // chgtxt may read the batch line but must leave it unchanged. The comparison covers 1024
    // characters, which matters for the 1100-character lines in NoTextUpsetsAnyKind.
    EXPECT_EQ(CMDL.batchLine.trimmed(), cut(input.batchLine, 1024));
    return {line, name, String(shortName.trimmed())};
  }

  static void addAttribute(std::string_view text) {
    // Entries and positions count from 1, and an end is one past the last character, so a text
    // starts where the one before it ended. The 14 characters of ASSEMBLYID/A/B get start 1 and
    // end 15, and the next text starts at 15.
    const int start = atribs.count == 0 ? 1 : atribs.end[atribs.count];
    const int number = ++atribs.count;
    // Keeps what lies before `start` and drops anything that an earlier use of the pool left
    // behind it.
    atribs.pool = join(cut(atribs.pool, start - 1), text);
    atribs.start[number] = start;
    atribs.end[number] = start + lens(text);
    atribs.key[number] = -number;
  }

  /// Imports one part for each label in automate mode, and gives the lines of the part list.
  static std::vector<String> listParts(int kind, const std::vector<String>& labels) {
    Dxf drawing;
    // Rectangles are 10 wide and start 20 apart, so a gap of 10 separates them, and a label starts
    // inside its own rectangle, which ties it to that part.
    for (int x = 0; const String& label : labels) {
      drawing.rectangle(x, 0, 10, 5).text(x + 1, 1, label, 0.1);
      x += 20;
    }
    // The path is the one in column 2 of `fullLine`, which batchNameColumn selects below; column
    // 8, the select column, holds Yes.
    write("in/ord/file.dxf", drawing);
    // Empties the list, so that a second call in the same test does not give back the lines of the
    // first.
    write("PRTASMBY.DAT", "");
    const Outcome outcome = run("DXF", "", {fullLine}, [=] {
      CMDL.automateMode = 1;
      CMDL.inputKind = kind;
      CMDL.batchNameColumn = 2;
      CMDL.batchSelectColumn = 8;
    });
    EXPECT_TRUE(outcome.clean()) << outcome;

    std::vector<String> lines;
    const String list = read("PRTASMBY.DAT");
    // Text after the last \r\n is not returned, so an unfinished line shows up as a missing one.
    for (std::size_t at = 0, end = 0; (end = list.find("\r\n", at)) != list.npos; at = end + 2) {
      lines.push_back(list.substr(at, end - at));
    }
    return lines;
  }

  // Kinds that number their parts use the next value: from 4, kind 101 makes A_C-EFGHIJ/P5.
  int runningNumber = 4;
};

TEST_F(PartTexts, EveryConventionListsAndNamesItsPart) {
  atribs.clear();
  // The UG cases draw on these two texts: CARBON/P2 is in none of their labels. It is listed for
  // the labels with 03, the number in PLYSET-03, while the label with 04 is listed with r4 from
  // the batch line and 04 as its material.
  addAttribute("ASSEMBLYID/A/B");
  addAttribute(R"(PLYSET-03/P1\CARBON/P2\GLASS)");
  newPart.clear();
  for (const auto& [input, expected] : cases) {
    // A case may advance the number, so it is put back to 4 to keep the entries independent of
    // their order.
    runningNumber = 4;
    EXPECT_EQ(interpret(input), expected)
        << "kind " << input.kind << ' ' << input.type << ": " << input.label;
  }
}

// The log text and the flag are checked separately, as one does not imply the other: the
// incomplete label x of kind 15 and type CDT logs four errors but leaves the flag clear.
TEST_F(PartTexts, MessagesAndTheWarningFlag) {
  const String combine = " WARNING: ASSEMBLY AND SUB-ASSEMBLY NAMES  COMBINE TO MORE THAN 24 ";
  // With the joining underscore, SUB makes 20 + 1 + 3 = 24 characters and passes, while SUBS makes
  // 25 and gives the warning. The table shows the list line cut to 24 in such a case, as in
  // ABCDEFGHIJKLMN_abcdefghi.
  const String longName(20, 'A'), lost = "        : " + longName + " SUBS  -EXTRA DATA LOST\n";
  const struct {
    Input input;
    bool warned;
    // For a mirrored part of type CDT the number goes up by one, 471 to 472, and a notice is
    // logged. 479 stays as it is, with a notice that says so, and kind 42 with type DXF logs
    // nothing.
    String log;
  } reports[] = {
      {{15, "DXF", longName + ";SUB"}, false, ""},
      {{15, "DXF", longName + ";SUBS"}, true, combine + "CHARS PART NAME\n" + lost},
      {{16, "DXF", longName + " x SUBS M 0"},
       true,
       combine + "CHARACTERS\n" + lost + combine + "CHARS PART NAME\n" + lost},
      {{16, "CPD", longName + ";;SUBS"},
       true,
       " WARNING: ASSEMBLY AND SUB-ASSEMBLY NAMES COMBINE TO MORE THAN 24 CHARS PART NAME\n        : " +
           longName + " SUBS\n"},
      {{1, "DXF", "P1"}, true, " WARNING: NO MATERIAL NAME FOUND:P1\n"},
      {{100, "CPD", "A;;P1"}, true, " WARNING: NO MATERIAL NAME FOUND:P1\n"},
      {{15, "CDT", "x"},
       false,
       " Incomplete FiberSIM information:x\n ERROR:could not get FiberSIM part number\n"
       " ERROR:could not get FiberSIM part name (revision)\n ERROR:could not get FiberSIM ply ID\n"
       " ERROR:could not get FiberSIM material\n"},
      {{15, "CDT", ";P;M;;;;A;471;;", "base", mirrorLine},
       true,
       " Notice: mirror set for:471_A P\n        name changed to:472_A P\n"},
      {{42, "CDT", ";P;M;;;;;479", "base", mirrorLine},
       true,
       " Notice: mirror set for:479 P\n        name NOT changed\n"},
      {{42, "DXF", ";P;M;;;;;471", "base", mirrorLine}, false, ""},
  };
  for (const auto& [input, warned, log] : reports) {
    // The log grows over the whole test, so the text added by one call is what lies past this
    // size.
    const std::size_t before = messages().size();
    CMDL.warningFlag = 0;
    interpret(input);
    EXPECT_EQ(messages().substr(before), log);
    EXPECT_EQ(CMDL.warningFlag != 0, warned) << log;
  }

  // The table accepts 0/90 as a grain, but 0/45 cannot be decoded. The last report above expects a
  // clear flag, so the flag checked below comes from this call.
  interpret({16, "DXF", "A x B M 0/45"});
  EXPECT_THAT(messages(), EndsWith(" WARNING: outpar(): UNABLE TO DECODE GRAIN SPECIFICATION OF 0/45.\n"));
  EXPECT_NE(CMDL.warningFlag, 0);
}

// Kind 101 goes from 998 back to 1 and kind 1 from 999999, so the limit depends on the kind. Kind
// 50 moves on for NO-TEXT, while kind 0 does not.
TEST_F(PartTexts, OnlySomeKindsAdvanceTheRunningNumber) {
  const struct {
    Input input;
    int before, after;
  } counts[] = {{{101, "DXF", ""}, 997, 998},   {{101, "DXF", ""}, 998, 1}, {{1, "DXF", "P"}, 999999, 1},
                {{50, "CPD", "NO-TEXT"}, 4, 5}, {{19, "DXF", "P"}, 4, 4},   {{0, "DXF", "NO-TEXT"}, 4, 4}};
  for (const auto& [input, before, after] : counts) {
    runningNumber = before;
    interpret(input);
    EXPECT_EQ(runningNumber, after) << input.kind;
  }
}

TEST_F(PartTexts, AnIgesPlyGivesUpItsColourAsItsMaterial) {
  newPart.clear();
  newPart.addShape();
  // Three segments and a text get four different colours, so the result shows which one was used:
  // material 7 is the second contour's, not the 4 of the first.
  newPart.addSegment({.attributes = {LineKind::contour, 4, 0}});
  newPart.addSegment({.attributes = {LineKind::contour, 7, 0}});
  newPart.addSegment({.attributes = {LineKind::label, 8, 0}});
  newPart.addText({}, "P", {}, {LineKind::contour, 9, 0});
  EXPECT_THAT(interpret({52, "IGS", "P", "12"}).line, StartsWith("12,12,12/P,7,1,"));
  // Both contours are set to colour 1 once the material is taken, while the label segment and the
  // text keep 8 and 9. The first four entries are the three segments and then the text.
  const auto colours = sortin.colour.first(4);
  EXPECT_THAT(std::vector(colours.begin(), colours.end()), ElementsAre(1, 1, 8, 9));
}

TEST_F(PartTexts, Kind31MatchesTheNestingDefaultsAndRewritesOnlyTheFirstText) {
  defalt.count = 2;
  defalt.id[1] = "A", defalt.value2[1] = 2;
  defalt.id[2] = "B", defalt.value2[2] = 3;
  // The value after MT= in column 3 is looked up among the defaults. 2.5 is half-way between 2 and
  // 3 and gives A, the first; 2.75 is nearer to 3 and gives B; 4. is a whole unit off and matches
  // none, so the label's own MT stays.
  for (const auto& [value, material] : {std::pair<String, String>{"2.5", "A"}, {"2.75", "B"}, {"4.", "MT"}}) {
    const String line = interpret({31, "DXF", "3,-A,MT", "base", "job,f,MT=" + value + ",x"}).line;
    EXPECT_THAT(line, StartsWith("job, ,job-A," + material + ",3,"));
    // The line closes with column 2 of the batch line and the value: job,f,MT=2.5,x ends in f=2.5.
    EXPECT_THAT(line, EndsWith(",f=" + value));
  }

  // The name job-A is written with a blank over the start of the text, and the rest stays: 5
  // characters over 12345678 leave 678. A shorter text such as xy grows to fit.
  for (const auto& [before, after] : {std::pair{"xy", "job A"}, {"12345678", "job A678"}}) {
    newPart.clear();
    newPart.addShape();
    newPart.addText({}, before, {}, {});
    newPart.addText({}, "second", {}, {});
    interpret({31, "DXF", "3,-A,MT"});
    EXPECT_EQ(txtcnw.characters(1), after);
    EXPECT_EQ(txtcnw.characters(2), "second");
  }
}

TEST_F(PartTexts, NoTextUpsetsAnyKind) {
  // The pattern mixes a digit, a letter, a blank and separators; its 14 characters are repeated 43
  // times, which gives 602.
  String separators;
  while (separators.size() < 600) separators += "9;,_-./ :(|\"P&";
  // The text serves as both label and base name. The pairs cover empty input, a lone quote,
  // overlong input without and with separators, and 2147483647, the largest 32-bit int, as a
  // token.
  const std::pair<String, String> textsAndLines[] = {{"", ""},
                                                     {"\"", "\",\",\",\",\",\",\",\",\",\",\",\",\""},
                                                     {String(600, '9'), String(1100, '9')},
                                                     {String(600, ';'), String(1100, ',')},
                                                     {";2147483647;\"\";\"\";\"\"", mirrorLine},
                                                     {separators, fullLine + separators + separators}};
  newPart.clear();
  for (int kind = 0; kind <= 102; ++kind) {
    // Set ahead of interpret(), because inputKindIs() below is asked about the current kind.
    CMDL.inputKind = kind;
    if (inputKindIs(48, 62, 63, 66, 67, 72, 73)) continue;  // gratings need a part to measure
    for (const char* type :
         {"APT", "CAT", "CDT", "CPD", "DXF", "GER", "gGN", "GGT", "IGS", "ISO", "OPT", "UG", "WEX"}) {
      for (const auto& [text, batchLine] : textsAndLines) {
        // At the largest int, a kind that added 1 without checking its limit first would overflow,
        // which is undefined for a signed int. It is set again for each call, since a call can
        // change the number.
        runningNumber = std::numeric_limits<int>::max();
        const Output output = interpret({kind, type, text, text, batchLine});
        // No exact result is expected, just a bound of 512 characters on line and name. The ASSERT
        // ends the sweep at its first failure.
        ASSERT_LE(std::max(output.line.size(), output.name.size()), 512U) << kind << ' ' << type;
      }
    }
  }
}

TEST_F(PartTexts, LabelsBecomePartFilesAndListLinesInABatch) {
  EXPECT_THAT(listParts(0, {"P1,STEEL,4,90"}), ElementsAre("job,r4,P1,STEEL,4," + wide("90")));
  EXPECT_THAT(tvs::onlyPart("P1.TVS").outer().box, BoxNear(0, 0, 10, 5));

  // With empty labels both parts fall back to the base name of the file. The second gets _2, which
  // keeps the names and the part files apart, while the last column still says file.
  EXPECT_THAT(listParts(55, {"", ""}),
              ElementsAre("job,file,file,mat6,7," + tail("file"), "job,file,file_2,mat6,7," + tail("file")));
  EXPECT_EQ(tvs::onlyPart("file_2.TVS").name, "file_2");
}

TEST_F(PartTexts, OnePartLeavesNothingInTheLineOfTheNext) {
  // Kind 60 lists BEVEL in the last column when the fifth token is 1, otherwise the `end` of the
  // batch line. The label with 0 stands between two with 1, so a BEVEL left over from another part
  // would show.
  const auto bevelled = [](const String& name, const String& last) {
    return " ," + name + "," + name + ",M_1,1," + three("Yes ,Yes ,Yes ", last);
  };
  EXPECT_THAT(listParts(60, {"A;M;1;0;1", "B;M;1;0;0", "C;M;1;0;1"}),
              UnorderedElementsAre(bevelled("A", "BEVEL"), bevelled("B", "end"), bevelled("C", "BEVEL")));
  // Kind 42 passes the whole label on as the last column, commas included, so nothing of A's label
  // may turn up in B's line.
  EXPECT_THAT(listParts(42, {"A;x,y", "B;v,w"}),
              UnorderedElementsAre("job,A,A,mat6,1," + split("30", "A;x,y"),
                                   "job,B,B,mat6,1," + split("30", "B;v,w")));
}

}  // namespace
}  // namespace dorvinal::testing
