#include "AddIn/Framework/Transfer.h"
#include "tests/probe/Scenario.h"

namespace {

AW::CStdTransferInStream& StreamOf(const Probe::CRun& run) {
    return *static_cast<AW::CStdTransferInStream*>(reinterpret_cast<AW::AProxy*>(run.Values["stream"].toULongLong()));
}

} // namespace

// Reads the host's bytes "A", 0xFF, 0, "BCDEF" with single bytes, blocks and seeks, also after a byte read ahead.
SCENARIO(ReadAHostStream) {
    std::istream& in = StreamOf(run);
    CHECK_EQ(in.get(), 'A');
    CHECK_EQ(in.peek(), 0xFF);
    CHECK_EQ(in.tellg(), std::streampos(1));
    CHECK_EQ(in.peek(), 0xFF);
    char block[3] = {};
    in.read(block, 3);
    CHECK_EQ(QByteArray(block, int(in.gcount())), QByteArray("\xFF\0B", 3));
    CHECK_EQ(in.peek(), 'C');
    CHECK_EQ(in.tellg(), std::streampos(4));
    in.seekg(1, std::ios_base::cur);
    CHECK_EQ(in.get(), 'D');
    in.seekg(1);
    CHECK_EQ(in.get(), 0xFF);
    in.seekg(-2, std::ios_base::end);
    CHECK_EQ(in.peek(), 'E');
    in.read(block, 3);
    CHECK_EQ(QByteArray(block, int(in.gcount())), "EF");
    CHECK(in.eof());
    in.clear();
    in.seekg(20);
    CHECK(in.fail());
    in.clear();
    CHECK_EQ(in.tellg(), std::streampos(8));
    // A seek that fails, by position or from here, keeps the byte read ahead as the next one.
    in.seekg(1);
    CHECK_EQ(in.peek(), 0xFF);
    in.seekg(20);
    CHECK(in.fail());
    in.clear();
    CHECK_EQ(in.peek(), 0xFF);
    in.seekg(20, std::ios_base::cur);
    CHECK(in.fail());
    in.clear();
    CHECK_EQ(in.tellg(), std::streampos(1));
    CHECK_EQ(in.get(), 0xFF);
}

SCENARIO(ReadAnEmptyHostStream) {
    std::istream& in = StreamOf(run);
    CHECK_EQ(in.get(), std::char_traits<char>::eof());
    CHECK(in.eof());
}

// A stream that the add-in makes itself has nothing to read.
SCENARIO(MakeATransferStream) {
    AW::CStdTransferInStream stream;
    CHECK(stream.Link() && !stream.GetStreambufLink());
    CHECK_EQ(stream.get(), std::char_traits<char>::eof());
    const AW::CResults results;
    const AW::CValues values;
    const AW::CEvalItems items;
    const AW::CTransfers transfers;
    CHECK(results.Link() && values.Link() && items.Link() && transfers.Link());
}
