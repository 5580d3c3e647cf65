// The report's files: report.csv, summary.json and report.html with its charts drawn as inline SVG.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sim/GameReport.h"

namespace {

using ReportJson = nlohmann::ordered_json;

constexpr int kReportPercentiles[] = {10, 50, 90};

/// A per-match figure: its key, a designer's name for it, and how to read it off a row.
struct ReportMetric {
    const char* key;
    const char* label;
    std::function<double(const ReportMatchRow&)> of;
    /// What the page multiplies the figure by (cash is counted in hundredths and shown in dollars).
    double shown = 1;
};

const std::vector<ReportMetric>& ReportMetrics() {
    static const std::vector<ReportMetric> metrics = {
        {"cash_gain", "cash won ($)", [](const ReportMatchRow& r) { return static_cast<double>(r.cashGain); },
         0.01},
        {"coin_gain", "coins won", [](const ReportMatchRow& r) { return static_cast<double>(r.coinGain); }},
        {"cup_gain", "cups won", [](const ReportMatchRow& r) { return static_cast<double>(r.cupGain); }},
        {"wheels", "lucky wheels", [](const ReportMatchRow& r) { return static_cast<double>(r.wheels); }},
        {"boxes", "treasure boxes", [](const ReportMatchRow& r) { return static_cast<double>(r.boxes); }},
        {"card_gain", "scratch cards",
         [](const ReportMatchRow& r) { return static_cast<double>(r.cardGain); }},
        {"interstitials", "interstitial adverts",
         [](const ReportMatchRow& r) { return static_cast<double>(r.interstitials); }},
        {"rewarded_adverts", "rewarded adverts",
         [](const ReportMatchRow& r) { return static_cast<double>(r.rewardedAdverts); }},
        {"pages", "interactive pages", [](const ReportMatchRow& r) { return static_cast<double>(r.pages); }},
        {"time_outs", "time-outs", [](const ReportMatchRow& r) { return static_cast<double>(r.timeOuts); }},
        {"opponents_left", "opponents leaving",
         [](const ReportMatchRow& r) { return static_cast<double>(r.opponentsLeft); }},
        {"wins", "wins", [](const ReportMatchRow& r) { return r.win ? 1.0 : 0.0; }},
        {"game_minutes", "game minutes", [](const ReportMatchRow& r) { return r.gameSeconds / 60; }},
    };
    return metrics;
}

double ReportRound(double v, int digits = 3) {
    const double scale = std::pow(10.0, digits);
    const double r = std::round(v * scale) / scale;
    return r == 0 ? 0 : r;  // no "-0"
}

std::string ReportFixed(double v, int digits) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f", digits, v);
    return text;
}

/// Thousands separators for a designer's eye: 1234567.8 with 1 digit reads 1,234,567.8.
std::string ReportNumber(double v, int digits = 0) {
    const std::string plain = ReportFixed(std::fabs(v), digits);
    const size_t whole = std::min(plain.find('.'), plain.size());
    std::string text;
    if (v < 0 && ReportRound(v, digits) != 0) text += '-';
    for (size_t i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0) text += ',';
        text += plain[i];
    }
    text.append(plain, whole, std::string::npos);
    return text;
}

std::string ReportHtmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

/// One mode's careers: rows by career, in match order.
struct ReportModeRows {
    MatchMode mode;
    std::map<int, std::vector<const ReportMatchRow*>> careers;
    std::vector<const ReportMatchRow*> all;
    int longest = 0;
};

std::vector<ReportModeRows> ReportGroup(const ReportSettings& settings,
                                        const std::vector<ReportMatchRow>& rows) {
    std::vector<ReportModeRows> modes;
    for (MatchMode mode : settings.modes) {
        ReportModeRows m{mode, {}, {}, 0};
        for (const ReportMatchRow& r : rows) {
            if (r.mode != mode) continue;
            m.careers[r.career].push_back(&r);
            m.all.push_back(&r);
        }
        for (auto& [career, list] : m.careers) m.longest = std::max(m.longest, static_cast<int>(list.size()));
        modes.push_back(std::move(m));
    }
    return modes;
}

ReportJson ReportSpread(const std::vector<double>& values) {
    ReportJson j;
    for (int p : kReportPercentiles) j["p" + std::to_string(p)] = ReportRound(ReportPercentile(values, p));
    double sum = 0;
    for (double v : values) sum += v;
    j["mean"] = ReportRound(values.empty() ? 0 : sum / static_cast<double>(values.size()));
    return j;
}

/// Balances after k matches, k = 1 … longest career, across the careers that played that far.
std::vector<std::array<double, 3>> ReportBalanceCurve(const ReportModeRows& m, bool cash) {
    std::vector<std::array<double, 3>> curve;
    for (int k = 0; k < m.longest; ++k) {
        std::vector<double> values;
        for (const auto& [career, list] : m.careers)
            if (k < static_cast<int>(list.size()))
                values.push_back(static_cast<double>(cash ? list[k]->cash : list[k]->coins));
        curve.push_back(
            {ReportPercentile(values, 10), ReportPercentile(values, 50), ReportPercentile(values, 90)});
    }
    return curve;
}

double ReportHours(const std::vector<const ReportMatchRow*>& rows) {
    double hours = 0;
    for (const ReportMatchRow* r : rows) hours += r->gameSeconds / 3600;
    return hours;
}

ReportJson ReportModeSummary(const ReportModeRows& m) {
    ReportJson j;
    j["mode"] = std::string(MatchModeName(m.mode));
    j["matches"] = m.all.size();
    j["careers"] = m.careers.size();
    const double hours = ReportHours(m.all);
    j["game_hours"] = ReportRound(hours);
    double wins = 0;
    for (const ReportMatchRow* r : m.all) wins += r->win;
    j["win_share"] = ReportRound(m.all.empty() ? 0 : wins / static_cast<double>(m.all.size()), 4);

    ReportJson perMatch, perHour;
    for (const ReportMetric& metric : ReportMetrics()) {
        std::vector<double> values, rates;
        double total = 0;
        for (const ReportMatchRow* r : m.all) values.push_back(metric.of(*r)), total += metric.of(*r);
        perMatch[metric.key] = ReportSpread(values);
        if (std::string(metric.key) == "game_minutes") continue;
        for (const auto& [career, list] : m.careers) {
            double sum = 0;
            for (const ReportMatchRow* r : list) sum += metric.of(*r);
            const double h = ReportHours(list);
            if (h > 0) rates.push_back(sum / h);
        }
        ReportJson rate = ReportSpread(rates);
        rate.erase("mean");
        rate["all"] = ReportRound(hours > 0 ? total / hours : 0);
        perHour[metric.key] = rate;
    }
    j["per_match"] = perMatch;
    j["per_hour"] = perHour;

    ReportJson balances = ReportJson::array();
    const auto cash = ReportBalanceCurve(m, true);
    const auto coins = ReportBalanceCurve(m, false);
    for (size_t k = 0; k < cash.size(); ++k) {
        balances.push_back({{"after_matches", k + 1},
                            {"cash", {{"p10", cash[k][0]}, {"p50", cash[k][1]}, {"p90", cash[k][2]}}},
                            {"coins", {{"p10", coins[k][0]}, {"p50", coins[k][1]}, {"p90", coins[k][2]}}}});
    }
    j["balances"] = balances;

    ReportJson targets = ReportJson::array();
    for (const ReportTarget& t : ReportTargets()) {
        std::vector<double> matches, hoursTo;
        for (const auto& [career, list] : m.careers) {
            for (const ReportMatchRow* r : list) {
                if ((t.isCash ? r->cash : r->coins) >= t.reachable) {
                    matches.push_back(r->match);
                    hoursTo.push_back(r->careerHours);
                    break;
                }
            }
        }
        ReportJson target = {{"name", t.name},
                             {"balance", t.isCash ? "cash" : "coins"},
                             {"row_amount", t.amount},
                             {"reachable_under_tables", t.reachable == t.amount},
                             {"measured_at", t.reachable},
                             {"careers_reaching", matches.size()},
                             {"careers", m.careers.size()}};
        if (!matches.empty()) {
            target["matches"] = ReportSpread(matches);
            target["game_hours"] = ReportSpread(hoursTo);
        }
        targets.push_back(target);
    }
    j["targets"] = targets;
    return j;
}

// ---- charts ----

const char* const kReportModeColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd"};
constexpr double kChartWidth = 620, kChartHeight = 300, kChartLeft = 70, kChartRight = 20, kChartTop = 36,
                 kChartBottom = 46;

/// A round step for about `ticks` ticks up to `top`.
double ReportNiceStep(double top, int ticks) {
    if (top <= 0) return 1;
    const double raw = top / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (raw <= f * power) return f * power;
    return 10 * power;
}

std::string ReportTickText(double v) {
    if (std::fabs(v) >= 1e6) return ReportNumber(v / 1e6, v / 1e6 == std::floor(v / 1e6) ? 0 : 1) + "M";
    if (std::fabs(v) >= 1e4) return ReportNumber(v / 1e3, 0) + "K";
    return ReportNumber(v, v == std::floor(v) ? 0 : 2);
}

struct ReportChartFrame {
    double xMax = 1, yMax = 1;
    double X(double x) const { return kChartLeft + (kChartWidth - kChartLeft - kChartRight) * (x / xMax); }
    double Y(double y) const {
        return kChartTop + (kChartHeight - kChartTop - kChartBottom) * (1 - y / yMax);
    }
};

std::string ReportAxes(const ReportChartFrame& f, const std::string& title, const std::string& xLabel,
                       const std::string& yLabel, bool numericX, double xStep) {
    std::string svg;
    svg += "<text x=\"" + ReportFixed(kChartWidth / 2, 1) + "\" y=\"20\" class=\"title\">" +
           ReportHtmlEscape(title) + "</text>\n";
    for (double y = 0; y <= f.yMax + 1e-9; y += ReportNiceStep(f.yMax, 5)) {
        const std::string py = ReportFixed(f.Y(y), 1);
        svg += "<line x1=\"" + ReportFixed(kChartLeft, 1) + "\" x2=\"" +
               ReportFixed(kChartWidth - kChartRight, 1) + "\" y1=\"" + py + "\" y2=\"" + py +
               "\" class=\"grid\"/>";
        svg += "<text x=\"" + ReportFixed(kChartLeft - 6, 1) + "\" y=\"" + py + "\" class=\"ytick\">" +
               ReportTickText(y) + "</text>\n";
    }
    if (numericX) {
        for (double x = 0; x <= f.xMax + 1e-9; x += xStep)
            svg += "<text x=\"" + ReportFixed(f.X(x), 1) + "\" y=\"" +
                   ReportFixed(kChartHeight - kChartBottom + 16, 1) + "\" class=\"xtick\">" +
                   ReportTickText(x) + "</text>";
    }
    svg += "<line x1=\"" + ReportFixed(kChartLeft, 1) + "\" x2=\"" +
           ReportFixed(kChartWidth - kChartRight, 1) + "\" y1=\"" + ReportFixed(f.Y(0), 1) + "\" y2=\"" +
           ReportFixed(f.Y(0), 1) + "\" class=\"axis\"/>\n";
    svg += "<text x=\"" + ReportFixed((kChartLeft + kChartWidth - kChartRight) / 2, 1) + "\" y=\"" +
           ReportFixed(kChartHeight - 8, 1) + "\" class=\"xlabel\">" + ReportHtmlEscape(xLabel) + "</text>\n";
    svg += "<text transform=\"translate(14," + ReportFixed(kChartHeight / 2, 1) +
           ") rotate(-90)\" class=\"ylabel\">" + ReportHtmlEscape(yLabel) + "</text>\n";
    return svg;
}

std::string ReportSvgOpen() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + ReportFixed(kChartWidth, 0) +
           "\" height=\"" + ReportFixed(kChartHeight, 0) + "\" viewBox=\"0 0 " + ReportFixed(kChartWidth, 0) +
           " " + ReportFixed(kChartHeight, 0) + "\">\n";
}

/// Median line with the 10–90 band, one series per mode, over matches played.
std::string ReportBandChart(
    const std::string& title, const std::string& yLabel,
    const std::vector<std::pair<std::string, std::vector<std::array<double, 3>>>>& series,
    const std::vector<std::pair<double, std::string>>& marks = {}) {
    ReportChartFrame f;
    f.xMax = 1;
    double top = 0;
    for (const auto& [name, curve] : series) {
        f.xMax = std::max(f.xMax, static_cast<double>(curve.size()));
        for (const auto& p : curve) top = std::max(top, p[2]);
    }
    for (const auto& mark : marks) top = std::max(top, mark.first);
    const double step = ReportNiceStep(top * 1.05, 5);
    f.yMax = std::max(step, std::ceil(top * 1.05 / step) * step);
    std::string svg =
        ReportSvgOpen() + ReportAxes(f, title, "matches played", yLabel, true, ReportNiceStep(f.xMax, 6));
    for (const auto& [value, label] : marks) {
        const std::string y = ReportFixed(f.Y(value), 1);
        svg += "<line x1=\"" + ReportFixed(kChartLeft, 1) + "\" x2=\"" +
               ReportFixed(kChartWidth - kChartRight, 1) + "\" y1=\"" + y + "\" y2=\"" + y +
               "\" stroke=\"#555\" stroke-dasharray=\"5,4\"/>";
        svg += "<text x=\"" + ReportFixed(kChartWidth - kChartRight - 4, 1) + "\" y=\"" +
               ReportFixed(f.Y(value) + 14, 1) + "\" class=\"mark\">" + ReportHtmlEscape(label) + "</text>\n";
    }
    for (size_t s = 0; s < series.size(); ++s) {
        const auto& curve = series[s].second;
        const char* colour = kReportModeColours[s % 4];
        std::string band, line;
        for (size_t k = 0; k < curve.size(); ++k)
            band += ReportFixed(f.X(k + 1.0), 1) + "," + ReportFixed(f.Y(curve[k][2]), 1) + " ";
        for (size_t k = curve.size(); k-- > 0;)
            band += ReportFixed(f.X(k + 1.0), 1) + "," + ReportFixed(f.Y(curve[k][0]), 1) + " ";
        for (size_t k = 0; k < curve.size(); ++k)
            line += ReportFixed(f.X(k + 1.0), 1) + "," + ReportFixed(f.Y(curve[k][1]), 1) + " ";
        svg +=
            std::string("<polygon points=\"") + band + "\" fill=\"" + colour + "\" fill-opacity=\"0.18\"/>\n";
        svg += std::string("<polyline points=\"") + line + "\" fill=\"none\" stroke=\"" + colour +
               "\" stroke-width=\"2\"/>\n";
        const double ly = kChartTop + 14 + 16.0 * static_cast<double>(s);
        svg += std::string("<rect x=\"") + ReportFixed(kChartLeft + 12, 1) + "\" y=\"" +
               ReportFixed(ly - 9, 1) + "\" width=\"14\" height=\"10\" fill=\"" + colour +
               "\" fill-opacity=\"0.5\"/>";
        svg += "<text x=\"" + ReportFixed(kChartLeft + 32, 1) + "\" y=\"" + ReportFixed(ly, 1) +
               "\" class=\"legend\">" + ReportHtmlEscape(series[s].first) + " (median, 10–90 band)</text>\n";
    }
    return svg + "</svg>\n";
}

/// Bars by mode, one group per mode and one bar per kind.
std::string ReportBarChart(const std::string& title, const std::string& yLabel,
                           const std::vector<std::string>& groups, const std::vector<std::string>& kinds,
                           const std::vector<std::vector<double>>& values, int digits) {
    ReportChartFrame f;
    double top = 0;
    for (const auto& g : values)
        for (double v : g) top = std::max(top, v);
    const double step = ReportNiceStep(top * 1.1, 5);
    f.yMax = std::max(step, std::ceil(top * 1.1 / step) * step);
    f.xMax = 1;
    std::string svg = ReportSvgOpen() + ReportAxes(f, title, "", yLabel, false, 1);
    const double plot = kChartWidth - kChartLeft - kChartRight;
    const double groupWidth = plot / static_cast<double>(std::max<size_t>(groups.size(), 1));
    const double barWidth = groupWidth * 0.7 / static_cast<double>(std::max<size_t>(kinds.size(), 1));
    const char* const shades[] = {"#4e79a7", "#f28e2b", "#76b7b2", "#e15759"};
    for (size_t g = 0; g < groups.size(); ++g) {
        const double x0 = kChartLeft + groupWidth * static_cast<double>(g) + groupWidth * 0.15;
        for (size_t k = 0; k < kinds.size(); ++k) {
            const double v = values[g][k];
            const double x = x0 + barWidth * static_cast<double>(k);
            svg += "<rect x=\"" + ReportFixed(x, 1) + "\" y=\"" + ReportFixed(f.Y(v), 1) + "\" width=\"" +
                   ReportFixed(barWidth * 0.92, 1) + "\" height=\"" + ReportFixed(f.Y(0) - f.Y(v), 1) +
                   "\" fill=\"" + shades[k % 4] + "\"/>";
            svg += "<text x=\"" + ReportFixed(x + barWidth * 0.46, 1) + "\" y=\"" +
                   ReportFixed(f.Y(v) - 4, 1) + "\" class=\"value\">" + ReportNumber(v, digits) + "</text>\n";
        }
        svg += "<text x=\"" + ReportFixed(x0 + groupWidth * 0.35, 1) + "\" y=\"" +
               ReportFixed(kChartHeight - kChartBottom + 16, 1) + "\" class=\"xtick\">" +
               ReportHtmlEscape(groups[g]) + "</text>\n";
    }
    if (kinds.size() > 1) {
        for (size_t k = 0; k < kinds.size(); ++k) {
            const double lx = kChartWidth - kChartRight - 190;
            const double ly = kChartTop + 14 + 16.0 * static_cast<double>(k);
            svg += "<rect x=\"" + ReportFixed(lx, 1) + "\" y=\"" + ReportFixed(ly - 9, 1) +
                   "\" width=\"14\" height=\"10\" fill=\"" + shades[k % 4] + "\"/>";
            svg += "<text x=\"" + ReportFixed(lx + 20, 1) + "\" y=\"" + ReportFixed(ly, 1) +
                   "\" class=\"legend\">" + ReportHtmlEscape(kinds[k]) + "</text>\n";
        }
    }
    return svg + "</svg>\n";
}

double ReportJsonNumber(const ReportJson& j) {
    return j.is_number() ? j.get<double>() : 0.0;
}

std::string ReportHtml(const ReportSettings& settings, const ReportJson& summary,
                       const std::vector<ReportModeRows>& modes) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>Quadrace economy "
        "report</title>\n"
        "<style>\nbody{font-family:DejaVu Sans,Arial,sans-serif;margin:24px;color:#222;max-width:1300px}\n"
        "h1{font-size:22px}h2{font-size:17px;margin-top:28px}\n"
        "table{border-collapse:collapse;font-size:12px;margin:8px 0}td,th{border:1px solid #ccc;padding:3px "
        "8px;"
        "text-align:right}th{background:#f2f2f2}td:first-child,th:first-child{text-align:left}\n"
        ".charts{display:flex;flex-wrap:wrap;gap:16px}.charts svg{border:1px solid #ddd;background:#fff}\n"
        "svg text{font-family:DejaVu Sans,Arial,sans-serif;font-size:11px;fill:#333}\n"
        "svg .title{font-size:14px;font-weight:bold;text-anchor:middle}svg .ytick{text-anchor:end;"
        "dominant-baseline:middle}svg .xtick,svg .xlabel,svg .value{text-anchor:middle}svg "
        ".ylabel{text-anchor:middle}svg .mark{text-anchor:end;fill:#555}\n"
        "svg .grid{stroke:#eee}svg "
        ".axis{stroke:#888}\n.note{font-size:12px;color:#555}\n</style></head><body>\n";
    html += "<h1>Quadrace economy report</h1>\n";
    html +=
        "<p class=\"note\">Whole-game matches played headless by the machine player, tapping as a person "
        "would; each simulated player starts from a fresh wallet and plays its matches in a row. " +
        ReportNumber(static_cast<double>(settings.matchesPerMode)) + " matches per mode, " +
        std::to_string(settings.players) + " players.</p>\n";

    // Headlines.
    html +=
        "<h2>Headline numbers</h2>\n<table><tr><th>mode</th><th>win share</th><th>median cash after 10 "
        "matches</th><th>median coins after 10 matches</th><th>median cash after the last match</th>"
        "<th>adverts per game hour</th><th>rewarded per hour</th><th>interstitial per hour</th>"
        "<th>median minutes per match</th><th>median matches to the cash cap</th></tr>\n";
    for (size_t i = 0; i < modes.size(); ++i) {
        const ReportJson& m = summary["modes"][i];
        const auto& balances = m["balances"];
        auto after = [&](size_t k, const char* kind) {
            return balances.size() >= k ? ReportJsonNumber(balances[k - 1][kind]["p50"]) : 0.0;
        };
        const double rewarded = ReportJsonNumber(m["per_hour"]["rewarded_adverts"]["all"]);
        const double inter = ReportJsonNumber(m["per_hour"]["interstitials"]["all"]);
        const ReportJson& cap = m["targets"][0];
        html +=
            "<tr><td>" + m["mode"].get<std::string>() + "</td><td>" +
            ReportFixed(100 * ReportJsonNumber(m["win_share"]), 1) + " %</td><td>" +
            (balances.size() >= 10 ? "$" + ReportNumber(after(10, "cash") / 100, 2) : "n/a") + "</td><td>" +
            (balances.size() >= 10 ? ReportNumber(after(10, "coins")) : "n/a") + "</td><td>$" +
            ReportNumber(after(balances.size(), "cash") / 100, 2) + " (after " +
            std::to_string(balances.size()) + ")</td><td>" + ReportNumber(rewarded + inter, 1) + "</td><td>" +
            ReportNumber(rewarded, 1) + "</td><td>" + ReportNumber(inter, 1) + "</td><td>" +
            ReportNumber(ReportJsonNumber(m["per_match"]["game_minutes"]["p50"]), 1) + "</td><td>" +
            (cap.contains("matches") ? ReportNumber(ReportJsonNumber(cap["matches"]["p50"])) + " (" +
                                           std::to_string(cap["careers_reaching"].get<int>()) + " of " +
                                           std::to_string(cap["careers"].get<int>()) + " players reach it)"
                                     : "not reached") +
            "</td></tr>\n";
    }
    html += "</table>\n";

    // Charts.
    std::vector<std::pair<std::string, std::vector<std::array<double, 3>>>> cash, coins;
    std::vector<std::string> names;
    std::vector<std::vector<double>> adverts, winShare;
    for (size_t i = 0; i < modes.size(); ++i) {
        const std::string name(MatchModeName(modes[i].mode));
        names.push_back(name);
        auto dollars = ReportBalanceCurve(modes[i], true);
        for (auto& point : dollars)
            for (double& v : point) v /= 100;
        cash.emplace_back(name, dollars);
        coins.emplace_back(name, ReportBalanceCurve(modes[i], false));
        const ReportJson& perHour = summary["modes"][i]["per_hour"];
        adverts.push_back({ReportJsonNumber(perHour["rewarded_adverts"]["all"]),
                           ReportJsonNumber(perHour["interstitials"]["all"]),
                           ReportJsonNumber(perHour["pages"]["all"])});
        winShare.push_back({100 * ReportJsonNumber(summary["modes"][i]["win_share"])});
    }
    html += "<h2>Charts</h2>\n<div class=\"charts\">\n";
    const double cap = ReportCashCap() / 100.0;
    html += ReportBandChart(
        "Cash over matches played", "cash ($)", cash,
        {{cap, "the tables' cash cap $" + ReportNumber(cap, 2) + " (cash-out rows $1,000, $2,000)"}});
    html += ReportBandChart("Coins over matches played", "coins", coins);
    html += ReportBarChart("Adverts per hour of game time", "adverts per hour", names,
                           {"rewarded", "interstitial", "interactive page"}, adverts, 1);
    html += ReportBarChart("Win share of seat 0", "matches won (%)", names, {"win share"}, winShare, 1);
    html += "</div>\n";

    // Tables.
    for (size_t i = 0; i < modes.size(); ++i) {
        const ReportJson& m = summary["modes"][i];
        html += "<h2>" + m["mode"].get<std::string>() + ": " + ReportNumber(ReportJsonNumber(m["matches"])) +
                " matches, " + std::to_string(m["careers"].get<int>()) + " players, " +
                ReportNumber(ReportJsonNumber(m["game_hours"]), 1) + " game hours</h2>\n";
        html +=
            "<table><tr><th>figure</th><th>per match p10</th><th>p50</th><th>p90</th><th>mean</th>"
            "<th>per hour p10</th><th>p50</th><th>p90</th><th>all matches</th></tr>\n";
        for (const ReportMetric& metric : ReportMetrics()) {
            const ReportJson& pm = m["per_match"][metric.key];
            html += std::string("<tr><td>") + metric.label + "</td>";
            for (const char* k : {"p10", "p50", "p90", "mean"})
                html += "<td>" + ReportNumber(ReportJsonNumber(pm[k]) * metric.shown, 2) + "</td>";
            if (m["per_hour"].contains(metric.key)) {
                const ReportJson& ph = m["per_hour"][metric.key];
                for (const char* k : {"p10", "p50", "p90", "all"})
                    html += "<td>" + ReportNumber(ReportJsonNumber(ph[k]) * metric.shown, 1) + "</td>";
            } else {
                html += "<td colspan=\"4\"></td>";
            }
            html += "</tr>\n";
        }
        html +=
            "</table>\n<table><tr><th>target</th><th>measured at</th><th>players reaching</th>"
            "<th>matches p10</th><th>p50</th><th>p90</th><th>game hours "
            "p10</th><th>p50</th><th>p90</th></tr>\n";
        for (const ReportJson& t : m["targets"]) {
            const bool cashTarget = t["balance"] == "cash";
            std::string measured = cashTarget
                                       ? "$" + ReportNumber(ReportJsonNumber(t["measured_at"]) / 100, 2)
                                       : ReportNumber(ReportJsonNumber(t["measured_at"])) + " coins";
            if (!t["reachable_under_tables"].get<bool>()) measured += " (the tables' cap)";
            html += "<tr><td>" + ReportHtmlEscape(t["name"].get<std::string>()) + "</td><td>" + measured +
                    "</td><td>" + std::to_string(t["careers_reaching"].get<int>()) + " of " +
                    std::to_string(t["careers"].get<int>()) + "</td>";
            for (const char* part : {"matches", "game_hours"})
                for (const char* k : {"p10", "p50", "p90"})
                    html += "<td>" +
                            (t.contains(part) ? ReportNumber(ReportJsonNumber(t[part][k]), 1) : "–") +
                            "</td>";
            html += "</tr>\n";
        }
        html += "</table>\n";
    }

    html += "<h2>How this report was made</h2>\n<table>";
    auto row = [&](const std::string& k, const std::string& v) {
        html += "<tr><td>" + ReportHtmlEscape(k) + "</td><td style=\"text-align:left\">" +
                ReportHtmlEscape(v) + "</td></tr>\n";
    };
    row("command", settings.command);
    row("build", settings.build);
    row("seed", std::to_string(settings.seed));
    row("table file (MD5)", settings.tableDigest);
    row("settings file (MD5)", settings.settingsDigest);
    row("advert length (game s)", ReportFixed(settings.advertSeconds, 1));
    row("stall limit (game s)", ReportFixed(settings.stallSeconds, 0));
    html +=
        "</table>\n<p class=\"note\">Percentiles are nearest-rank over matches (per match) or over simulated "
        "players (per hour, targets, balances). Cash is counted in hundredths in report.csv and summary.json "
        "and shown in dollars here; the cash-out rows count coins at 200,000 "
        "to a dollar. The same command gives the same numbers whatever the number of worker processes.</p>\n";
    return html + "</body></html>\n";
}

bool ReportWriteFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            error = "cannot write " + partial.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) error = "cannot write " + file.string() + ": " + ec.message();
    return !ec;
}

}  // namespace

bool WriteGameReport(const std::string& dir, const ReportSettings& settings,
                     const std::vector<ReportMatchRow>& rows, std::string& error) {
    const std::filesystem::path folder = dir;
    std::string csv = ReportCsvHeader() + "\n";
    for (const ReportMatchRow& r : rows) csv += ReportCsvLine(r) + "\n";

    const std::vector<ReportModeRows> modes = ReportGroup(settings, rows);
    ReportJson summary;
    ReportJson run;
    run["command"] = settings.command;
    run["build"] = settings.build;
    run["seed"] = settings.seed;
    ReportJson modeNames = ReportJson::array();
    for (MatchMode mode : settings.modes) modeNames.push_back(std::string(MatchModeName(mode)));
    run["modes"] = modeNames;
    run["matches_per_mode"] = settings.matchesPerMode;
    run["career_matches"] = settings.careerMatches;
    run["players"] = settings.players;
    run["color"] = settings.color;
    run["advert_seconds"] = settings.advertSeconds;
    run["stall_seconds"] = settings.stallSeconds;
    run["table_md5"] = settings.tableDigest;
    run["settings_md5"] = settings.settingsDigest;
    run["cash_unit"] = "hundredths";
    run["cash_cap"] = ReportCashCap();
    summary["run"] = run;
    ReportJson perMode = ReportJson::array();
    for (const ReportModeRows& m : modes) perMode.push_back(ReportModeSummary(m));
    summary["modes"] = perMode;

    return ReportWriteFile(folder / "report.csv", csv, error) &&
           ReportWriteFile(folder / "summary.json", summary.dump(2) + "\n", error) &&
           ReportWriteFile(folder / "report.html", ReportHtml(settings, summary, modes), error);
}
