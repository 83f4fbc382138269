#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace trevant {

// A current and the value a rating takes there: a transistor's lowest gain at a collector
// current, or the collector current its safe operating area allows at a voltage.
struct RatingPoint {
    double at = 0;
    double value = 0;
};

// What a data sheet guarantees for a bipolar transistor, in magnitudes (A, W, V, degrees C).
struct TransistorRatings {
    double icMax = 0;
    double pdCase = 0;   // at 25 degrees C case
    double thetaJc = 0;  // junction to case, degrees C per W
    double thetaJa = 0;  // junction to still air; 0 where the data sheet gives none
    double tjMax = 0;
    double vceo = 0;
    std::vector<RatingPoint> hfeMin;  // by collector current, ascending
    std::vector<RatingPoint> soa;     // DC second-breakdown limits by VCE, ascending
};

// A rectifier's ratings (A, V).
struct DiodeRatings {
    double ifAverage = 0;  // average forward current
    double ifSurge = 0;    // non-repetitive peak surge current
    double vrrm = 0;       // peak repetitive reverse voltage
};

struct OpAmpRatings {
    double supplyMax = 0;  // between the supply pins
    double swingLoss = 0;  // how far short of either rail the output may stop
};

// The standard classes parts are bought in and the share of a rating they are run at.
struct PartClasses {
    std::vector<double> resistorWatts;
    std::vector<double> powerResistorWatts;  // housed wirewound, mounted on a heatsink
    double resistorDefault = 0;
    double resistorDerating = 0;
    std::vector<double> zenerWatts;
    double zenerDefault = 0;
    double zenerDerating = 0;
    double zenerTolerance = 0;
    double potTolerance = 0;
    std::vector<double> capacitorVolts;
    double capacitorDerating = 0;
    // The largest temperature coefficient of a zener's voltage by its voltage, in percent
    // per degree C, either sign; empty where the file gives none.
    std::vector<RatingPoint> zenerTempco;
    // The voltages between which that coefficient may take either sign: negative below,
    // positive above; empty where the file gives none (either sign at every voltage).
    std::vector<double> zenerTempcoEither;
    // The current the zener's voltage is given at, A, and its dynamic resistance there by its
    // voltage, ohms (the most); 0 and empty where the file gives none.
    double zenerTestCurrent = 0;
    std::vector<RatingPoint> zenerRz;
    // The zener's junction-to-ambient resistance, degrees C per W; 0 where the file gives none.
    double zenerThetaJa = 0;
};

struct PartRatings {
    std::map<std::string, TransistorRatings, std::less<>> transistors;
    std::map<std::string, OpAmpRatings, std::less<>> opAmps;
    std::map<std::string, DiodeRatings, std::less<>> diodes;
    PartClasses classes;
};

// A fault in a ratings file: the line (1-based; 0 for the file as a whole) and what is wrong.
struct RatingsError {
    int line = 0;
    std::string message;
};

// The ratings files are lines of a name, numbers and, after ";", where they were read;
// "#" starts a comment. Every value must name its source.
std::variant<TransistorRatings, RatingsError> parseTransistorRatings(std::string_view text);
std::variant<OpAmpRatings, RatingsError> parseOpAmpRatings(std::string_view text);
std::variant<DiodeRatings, RatingsError> parseDiodeRatings(std::string_view text);
std::variant<PartClasses, RatingsError> parsePartClasses(std::string_view text);

// How far a zener of that voltage may move per degree C, as a fraction of its voltage
// (either way): the table's points joined, held flat beyond its ends; 0 without a table.
double zenerTempco(const PartClasses& classes, double volts);

// The least and the most that coefficient may be at that voltage, signed.
struct TempcoRange {
    double low = 0, high = 0;
};
TempcoRange zenerTempcoRange(const PartClasses& classes, double volts);

// The zener's dynamic resistance at its test current by its voltage, ohms; 0 without a table.
double zenerRz(const PartClasses& classes, double volts);

// The lowest gain at a collector current: the data sheet's points joined on log-log axes,
// held flat beyond the first and the last.
double lowestGain(const TransistorRatings& ratings, double collectorCurrent);

// The DC collector current allowed at VCE with the case at 25 degrees C: the continuous
// rating, the power rating and the second-breakdown points, whichever is lowest.
double safeCurrent(const TransistorRatings& ratings, double vce);

}  // namespace trevant
