#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ValuesExport.h"

namespace ostivo {
namespace {

// A state whose every quantity holds a value of its own, written member by member here, so a
// quantity read from the wrong member shows.
DesignState Distinct() {
    DesignState s;
    s.P = 1.5;
    s.V = 2.5;
    s.r = 3.5;
    s.Qep = 4.5;
    s.ExhaustWidth = 5.5;
    s.ExhaustHeight = 6.5;
    s.ExhaustDiameter = 7.5;
    s.BMEP = 8.5;
    s.Tk = 9.5;
    s.a0 = 10.5;
    s.Lt = 11.5;
    s.EXD = 12.5;
    s.K0 = 13.5;
    s.K1 = 14.5;
    s.K2 = 15.5;
    s.Kh = 0.1f;  // no double is its single's shortest text: 0.1f is 0.100000001490116...
    s.L01 = 17.5;
    s.L12 = 18.5;
    s.L23 = 19.5;
    s.L34 = 20.5;
    s.L45 = 21.5;
    s.L56 = 22.5;
    s.L67 = 23.5;
    s.D1 = 24.5;
    s.D4 = 25.5;
    s.D2 = 26.5;
    s.D3 = 27.5;
    s.D5 = 28.25f;
    return s;
}

TEST(ValuesExport, EveryQuantityWithItsNameValueAndUnit) {
    const std::string csv = ValuesCsv(Distinct());
    const std::string expected =
        "name,value,unit\r\n"
        "P,1.5,hp\r\nV,2.5,cm^3\r\nr,3.5,rpm\r\nQep,4.5,deg\r\nExhaustWidth,5.5,mm\r\n"
        "ExhaustHeight,6.5,mm\r\nExhaustDiameter,7.5,mm\r\nBMEP,8.5,Bar\r\nTk,9.5,K\r\n"
        "a0,10.5,m/s\r\nLt,11.5,mm\r\nEXD,12.5,mm\r\nK0,13.5,\r\nK1,14.5,\r\nK2,15.5,\r\n"
        "Kh,0.1,\r\nL01,17.5,mm\r\nL12,18.5,mm\r\nL23,19.5,mm\r\nL34,20.5,mm\r\nL45,21.5,mm\r\n"
        "L56,22.5,mm\r\nL67,23.5,mm\r\nD1,24.5,mm\r\nD4,25.5,mm\r\nD2,26.5,mm\r\nD3,27.5,mm\r\n"
        "D5,28.25,mm\r\n";
    EXPECT_EQ(csv, expected);
}

TEST(ValuesExport, JsonHoldsTheSameRowsAndNullForWhatIsNotFinite) {
    DesignState state = Distinct();
    state.Tk = std::nan("");
    const std::string json = ValuesJson(state);
    EXPECT_EQ(json.rfind("{\n  \"format\": \"ostivo-values\",\n  \"version\": 1,\n", 0), 0u);
    EXPECT_NE(json.find("    {\"name\": \"P\", \"value\": 1.5, \"unit\": \"hp\"},\n"),
              std::string::npos);
    EXPECT_NE(json.find("{\"name\": \"Tk\", \"value\": null, \"unit\": \"K\"}"), std::string::npos);
    EXPECT_NE(json.find("{\"name\": \"Kh\", \"value\": 0.1, \"unit\": \"\"}"), std::string::npos);
    EXPECT_NE(json.find("{\"name\": \"D5\", \"value\": 28.25, \"unit\": \"mm\"}\n  ]\n}\n"),
              std::string::npos);
    // A CSV field for what is not finite is empty.
    EXPECT_NE(ValuesCsv(state).find("\r\nTk,,K\r\n"), std::string::npos);
}

TEST(ValuesExport, NumbersReadBackExactly) {
    DesignState state;
    state.Lt = 0.1 + 0.2;  // 0.30000000000000004: all seventeen digits are needed
    state.P = 1e300;
    EXPECT_NE(ValuesCsv(state).find("\r\nLt,0.30000000000000004,mm\r\n"), std::string::npos);
    EXPECT_NE(ValuesCsv(state).find("\r\nP,1e+300,hp\r\n"), std::string::npos);
}

// A builder's pipe goes after everything else, one section at a time from the port by its name in
// the pipe; without one the file is as it was.
TEST(ValuesExport, ThePipeAsBuiltBesideTheCalculatedSections) {
    const DesignState state = Distinct();
    const PipeSections built = {
        {SectionKind::Header, "L01", 40, 38.5, 38.5},
        {SectionKind::Header, "L01", 0.1, 38.5, 41},
        {SectionKind::BaffleCone, "L56", 250, 120, 23.25},
    };
    const std::string csv = ValuesCsv(state, std::nullopt, built);
    const std::string plain = ValuesCsv(state);
    ASSERT_EQ(csv.substr(0, plain.size()), plain);
    EXPECT_EQ(csv.substr(plain.size()),
              "L01a length,40,mm\r\nL01a d1,38.5,mm\r\nL01a d2,38.5,mm\r\n"
              "L01b length,0.1,mm\r\nL01b d1,38.5,mm\r\nL01b d2,41,mm\r\n"
              "L56 length,250,mm\r\nL56 d1,120,mm\r\nL56 d2,23.25,mm\r\n");

    const std::string json = ValuesJson(state, std::nullopt, built);
    const std::string plainJson = ValuesJson(state);
    const std::string end = "\n  ]\n}\n";
    ASSERT_EQ(json.substr(0, plainJson.size() - 3), plainJson.substr(0, plainJson.size() - 3));
    EXPECT_EQ(json.substr(plainJson.size() - 3),
              ",\n  \"sections\": [\n"
              "    {\"name\": \"L01a\", \"kind\": \"header\", \"length\": 40, \"d1\": 38.5, "
              "\"d2\": 38.5},\n"
              "    {\"name\": \"L01b\", \"kind\": \"header\", \"length\": 0.1, \"d1\": 38.5, "
              "\"d2\": 41},\n"
              "    {\"name\": \"L56\", \"kind\": \"baffle cone\", \"length\": 250, \"d1\": 120, "
              "\"d2\": 23.25}" +
                  end);
}

}  // namespace
}  // namespace ostivo
