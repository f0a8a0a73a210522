/*
 * Writes small comma-separated setup files, loads them and checks the global tables they fill:
 * assemblies and part marks in casm, suction cups in cupcom, nesting defaults in defalt and tools,
 * and machines in cmach. Much of it concerns the edges: one line more than a table holds, short
 * lines, missing files, and what remains of an earlier load. Loaders differ in whether they
 * report, raise the warning flag or create the file, so this is checked for each one separately.
 */
#include "foundation/text/string_pool.h"
#include "run/host.h"
#include "setup/asmint.h"
#include "setup/cp1int.h"
#include "setup/dflint.h"
#include "setup/mchint.h"
#include "support/batch.h"

namespace dorvinal::testing {
namespace {

class SetupTables : public InDirectory {
 protected:
  static std::string repeated(std::string_view line, int times) {
    std::string text;
    for (int count = 0; count < times; ++count) text += line;
    return text;
  }
};

TEST_F(SetupTables, AssemblyLinesAreStoredAndFoundByTheirUpperCaseName) {
  write("A.DAT",
        "A,2,part7\r\n"
        "B,\"5\",zed,x,3,No,0,,1,450,mirror,,,,1.5,2.5,abc,18,,,,last\n"
        "C,1,Part7,,,,,,,-360");
  ASSERT_EQ(asmint("A.DAT"), Status::Ok);
  ASSERT_EQ(casm.count, 3);
  EXPECT_EQ(ps2str(casm.partKey[1]), "PART7");
  EXPECT_EQ(ps2str(casm.markCode[1]), "2");
  EXPECT_EQ(casm.markFlags[1].view(), "    ");
  // The four characters come from columns 6 to 9, with a blank for the empty column 8. The short
  // first line gives four blanks.
  EXPECT_EQ(casm.markFlags[2].view(), join('\x18', "0 ", '\x1d'));
  // The second angle is 450 plus a full turn, 810.
  EXPECT_THAT(casm.angle.first(3), ElementsAre(0, 810, 360));
  EXPECT_EQ(casm.quantity[2], 3);
  EXPECT_EQ(casm.value16[2], 2.5);
  // Column 17 is kept as the length of its text, 3 for abc.
  EXPECT_EQ(casm.length17[2], 3);
  EXPECT_EQ(casm.value18[2], 18);
  EXPECT_EQ(ps2str(casm.text22[2]), "last");

  casm.sort();
  // The result is the number of the record as loaded, not its place in the sorted order: the two
  // PART7 keys are neighbours there, so ZED cannot be second. The key must already be in upper
  // case.
  EXPECT_EQ(casm.find(str2ps("ZED")), 2);
  EXPECT_EQ(casm.find(str2ps("zed")), std::nullopt);
}

TEST_F(SetupTables, PartMarksBeyondTheLimitFailButLeaveTheFlagToTheCaller) {
  // One line above the limit of 60000. The lines that fit stay loaded although the call fails.
  write("P.DAT", repeated("plate,3\n", 60001));
  EXPECT_EQ(prtint("P.DAT"), Status::Failed);
  EXPECT_EQ(messages(), " PRTINT: EXCEEDED LIMIT OF PARTMARK DATA\n");
  EXPECT_EQ(CMDL.warningFlag, 0);
  ASSERT_EQ(casm.count, 60000);
  EXPECT_EQ(ps2str(casm.partKey[60000]), "PLATE");
  EXPECT_EQ(ps2str(casm.markCode[60000]), "3");
}

TEST_F(SetupTables, AMissingFileIsCreatedEmptyWherePossible) {
  // Fills the table first, so that the count of 0 below proves that loading an empty file clears
  // it.
  write("A.DAT", "A,2,part7\n");
  ASSERT_EQ(asmint("A.DAT"), Status::Ok);
  EXPECT_EQ(asmint("NEW.DAT"), Status::Ok);
  EXPECT_EQ(casm.count, 0);
  EXPECT_EQ(read("NEW.DAT"), "");
  EXPECT_EQ(messages(), "");

  // The directory does not exist, so the file cannot be created either. The trailing blanks of the
  // name do not reach the message.
  EXPECT_EQ(asmint("nowhere/A.DAT  "), Status::Failed);
  EXPECT_EQ(messages(), " ASMINT: CAN NOT OPEN ASSEMBLY FILE:nowhere/A.DAT\n");
}

TEST_F(SetupTables, SuctionCupsAreConvertedToInchesAndBounded) {
  write("CUPS", "3,1,V100,254.0,-127.0,2,5\n");
  write("TYPES", repeated("V100,50.8,25.4,12\n", 51));
  cp1int("CUPS");
  ASSERT_EQ(cupcom.cupCount, 1);
  EXPECT_EQ(cupcom.cupType[1], "V100");
  // Millimetres are divided by 25.4 and change sign: 254.0 becomes -10 and -127.0 becomes 5.
  EXPECT_FLOAT_EQ(cupcom.x[1], -10);
  EXPECT_FLOAT_EQ(cupcom.y[1], 5);
  EXPECT_THAT((std::vector{cupcom.firstNumber[1], cupcom.secondNumber[1], cupcom.style[1], cupcom.colour[1]}),
              ElementsAre(3, 1, 2, 5));
  EXPECT_EQ(CMDL.warningFlag, 0);

  cp2int("TYPES");
  // The 51st type is refused with a warning, and the 50 before it remain. Both diameters are
  // converted, 50.8 to 2, but the last column stays 12.
  ASSERT_EQ(cupcom.typeCount, 50);
  EXPECT_FLOAT_EQ(cupcom.outerDiameter[50], 2);
  EXPECT_FLOAT_EQ(cupcom.innerDiameter[50], 1);
  EXPECT_EQ(cupcom.typeValue[50], 12);
  EXPECT_THAT(messages(), HasSubstr("CP2INT: EXCEEDED LIMIT OF SUCTION DATA"));
  EXPECT_EQ(CMDL.warningFlag, 1);
}

TEST_F(SetupTables, NestingDefaultsTakeTheirColumnsAndNumberTheirMaterials) {
  std::string text =
      "A,2,3,4,5,6,STAINLESS1,abcdefgh,9,10,300,12,13,14,15,16,17,18,19,20,texts,p,q,r,s,t,27,28,29,"
      "30,31,32,33,34,35,end\n"
      "B,,,,,,STAINLESS2\n"
      "C,,,,,,stainless\n";
  for (int material = 3; material <= 13; ++material) text += "D,,,,,,M" + std::to_string(material) + '\n';
  write("N.DAT", text);
  dflint("N.DAT");

  ASSERT_EQ(defalt.count, 14);
  // Names are compared by their first 8 characters with case kept. STAINLESS1 and STAINLESS2 share
  // number 1, while stainless gets 2. Twelve numbers are given out, so the thirteenth material,
  // M13, gets 0 without a message.
  EXPECT_THAT(defalt.materialNumber.first(14), ElementsAre(1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0));
  EXPECT_EQ(tools.materialName[1], "STAINLES");
  EXPECT_EQ(defalt.currentKerf(), 3);
  // Column 8 gives just its seventh character, the g of abcdefgh.
  EXPECT_EQ(defalt.character8[1], 'g');
  // Column 11 is kept in one byte, so 300 wraps to 300 - 256 = 44.
  EXPECT_EQ(defalt.byte11[1], 44);
  EXPECT_EQ(defalt.characters22To25[1], "pqrs");
  EXPECT_EQ(defalt.value28[1], 28);
  EXPECT_THAT(defalt.bytes30To35[1].entries, ElementsAre(30, 31, 32, 33, 34, 35));
  EXPECT_EQ(defalt.text36[1], "end");
  EXPECT_EQ(messages(), "");
}

TEST_F(SetupTables, TheCurrentNestingRecordIsNeverANeighbourOrALeftover) {
  write("N.DAT", "AL,0,0.1\nCU,0,0.2\nST,0,0.3\n");
  dflint("N.DAT");
  EXPECT_TRUE(defalt.select("ST"));
  EXPECT_EQ(defalt.currentKerf(), 0.3F);
  // FE would sort between CU and ST, and ZN behind ST. An unknown name must lead to the first
  // record, not to a neighbour or to ST, which was selected before.
  for (const char* unknown : {"FE", "ZN"}) {
    EXPECT_FALSE(defalt.select(unknown));
    EXPECT_EQ(defalt.currentKerf(), 0.1F);
  }

  dflint("nowhere/N.DAT");
  EXPECT_EQ(messages(), " DFLINT: CAN NOT OPEN DEFAULT FILE:nowhere/N.DAT\n");
  // A file that cannot be opened leaves no records of the previous load behind.
  EXPECT_FALSE(defalt.select("AL"));
  EXPECT_EQ(defalt.currentKerf(), 0);
}

TEST_F(SetupTables, TheMachineFileHasAHeaderAndAnyNumberOfTools) {
  // The file has 501 tools. The last one is dropped without a warning, and the status stays Ok.
  // The machine name is cut to 20 characters.
  write("M.DAT", "A MACHINE WITH A LONG NAME,2,3,4,5,6,7,8,9,10,11,12,site\n" +
                     repeated("T1,T2,ab,cd,ef,6,gh,eight,9,10,11,12,13,14,15,16,17\n", 501));
  ASSERT_EQ(mchint("M.DAT"), Status::Ok);
  EXPECT_EQ(cmach.machineName, "A MACHINE WITH A LON");
  EXPECT_EQ(cmach.headerValue6, 6);
  EXPECT_EQ(cmach.headerText13, "site");
  ASSERT_EQ(cmach.toolCount, 500);
  EXPECT_EQ(cmach.characters4And5[500], "ce");
  EXPECT_THAT(cmach.values10To13[500].entries, ElementsAre(10, 11, 12, 13));
  EXPECT_THAT(cmach.values16And17[500].entries, ElementsAre(16, 17));
  EXPECT_EQ(CMDL.warningFlag, 0);
}

TEST_F(SetupTables, AMissingOrEmptyMachineFileIsLoggedWithoutTheHost) {
  write("EMPTY.DAT", "");
  DVDATA.message = "earlier";
  EXPECT_EQ(mchint("M.DAT"), Status::Failed);
  EXPECT_EQ(mchint("EMPTY.DAT"), Status::Failed);
  EXPECT_EQ(messages(),
            " MCHINT: CAN NOT OPEN MACHINE FILE:M.DAT\n"
            " MCHINT: ERROR READING MACHINE FILE:EMPTY.DAT\n");
  // These errors go to the log and raise the flag but leave the host's message alone. Unlike the
  // assembly loader, this one does not create a missing file.
  EXPECT_EQ(DVDATA.message, "earlier");
  EXPECT_EQ(CMDL.warningFlag, 1);
  EXPECT_FALSE(exists("M.DAT"));
}

}  // namespace
}  // namespace dorvinal::testing
