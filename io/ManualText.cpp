/*
 * Keeps the wording of the manual as plain data, with no markup of any output form in it. Synopsis
 * gives the usage lines and Parts the titled sections, each a table built at its first call and
 * shared by later ones. The functions in ManualPage.cpp walk both in the order they stand here, so
 * the order of the entries is the order on the page. Escaping, fonts and line wrapping are left to
 * those functions, which in turn rely on the spelling used here: capitals for placeholders, spaces
 * between words and no newline inside a text.
 */
#include "ManualText.h"

namespace ostivo::manual {

// One entry is one usage line in all three forms, so an entry must not hold a newline. Two readers
// take meaning from the spelling. HelpText keeps for the export command's help just the lines
// containing "export", so a usage of another command that has this word in it would be printed
// there too. RoffTerm splits at single spaces, leaves outer brackets and dots roman and sets words
// in capitals in italics: in "[--set KEY=VALUE]..." the option comes out bold and KEY=VALUE in
// italics.
const std::vector<std::string_view>& Synopsis() {
    // Built once, at the first call, which C++ makes safe between threads for a local static. The
    // views point at string literals, which live as long as the program; a view of a std::string
    // made here would be left dangling.
    static const std::vector<std::string_view> synopsis = {
        "ostivo [DESIGN]",
        "ostivo export DESIGN [--set KEY=VALUE]... [OUTPUT]...",
        "ostivo compare DESIGN DESIGN... --values FILE",
        "ostivo export DESIGN --study KEY=FROM:TO:STEP --simulation FILE.csv",
        "ostivo retarget DESIGN --band LOW:HIGH --vary KEYS --out NEW.ostivo [OPTION]...",
        "ostivo --help | --version",
    };
    // A reference to the one table: callers loop over it without a copy, and being const it can't
    // be changed through them.
    return synopsis;
}

// An entry gives, by position, the title, the paragraphs, the items (term and text), the example
// lines, whether --help shows the part and, where given, whether it concerns the windows alone.
// Titles are in capitals because HelpText lowers all but the first letter: "TUNING AND SIMULATION
// OPTIONS" is printed as "Tuning and simulation options:". The limits and defaults quoted in the
// texts are plain words, not taken from the code that applies them, so a change to such a number
// has to be made here as well.
const std::vector<Part>& Parts() {
    // Literals that follow one another without a comma join into one text, so each continued piece
    // needs a space at its end or at the start of the next; DESCRIPTION's first paragraph is five
    // literals and one entry. A comma between them would start a new paragraph or, within an item,
    // add a field too many. Texts stay free of newlines, since Roff guards only the first
    // character of what it gets, and plain ASCII keeps Wrap's count of bytes equal to the columns
    // on screen, which is why units are spelled as cm^3.
    static const std::vector<Part> parts = {
        {"DESCRIPTION",
         {"Ostivo designs the tuned exhaust (expansion chamber) for one cylinder of a two-stroke "
          "engine. From the cylinder's power, volume, the engine speed to tune for, the exhaust "
          "duration and the exhaust port (an effective diameter, or width and height) it works "
          "out the lengths of the seven sections (header, three diffusor cones, belly, divergent "
          "cone, stinger) and five section diameters in millimetres.",
          "Without a command Ostivo opens its input window, with the design file DESIGN when one "
          "is given. The results window shows the figures and lets you edit the estimated data; "
          "it saves the text report. The picture window draws the chamber to scale, saves the "
          "picture as a bitmap, prints it on one page with its dimensions and a table of the "
          "sections, or exports that page as PDF or the side view at full size as SVG. The cone "
          "templates window gives the flat pattern of every section at full size, for printing "
          "(PDF) or for a cutter (SVG, DXF). File > Save design keeps a design in a file of its "
          "own.",
          "ostivo export makes the same files without a window: the same bytes as the windows "
          "write for the same design."},
         {},
         {},
         false},
        {"OPTIONS",
         {},
         {{"--help", "Print the options and exit."},
          {"--version", "Print the version and exit."},
          {"DESIGN", "A design file (.ostivo) to open at start."}},
         {},
         true,
         true},
        {"EXPORT",
         {"ostivo export DESIGN reads the design file DESIGN (- for standard input), calculates "
          "the design as the windows do and writes each output asked for. It needs no display "
          "and opens no window; it writes nothing but the files named. Numbers on the command "
          "line are written with a point, whatever the locale. Options may come in any order "
          "and take their value as the next argument or after =."},
         {{"--set KEY=VALUE",
           "Take VALUE for one of the seven inputs, by its key in the design file: P (power, "
           "hp), V (volume, cm^3), r (rotation, rpm), Qep (exhaust duration, degrees), "
           "ExhaustWidth, ExhaustHeight, ExhaustDiameter (mm). Repeatable."},
          {"--report FILE", "The report of 32 lines, as Save in the results window writes it."},
          {"--picture FILE",
           "By the suffix: .bmp the picture as the picture window's Save writes it (CHAMBER.BMP), "
           ".pdf the printed page (A4, or Letter where the locale measures in US units), .svg the "
           "side view at full size."},
          {"--templates FILE",
           "The cone templates, by the suffix: .pdf the pages to print at full size, .svg or "
           ".dxf the pieces side by side for a cutter. A section too large to draw (a piece "
           "over 3 m) is left out of a drawing, which is written without it, named on standard "
           "error and ends with status 4; a PDF gives its point table, and says so. With bends "
           "(the design file's, --bends or --bend-path) each segment of the pipe as built gets its flat "
           "pattern, named as the segments table of --pipe names it, with its seam, its marks "
           "at 0, 90, 180 and 270 degrees on both edges, how it joins the segment before it and "
           "its edges' and generators' lengths; the files then give the material the pieces "
           "take."},
          {"--values FILE",
           "Every quantity of the design with its name, value and unit: .json or .csv by the "
           "suffix, JSON on standard output for -. Beside them the tuning's figures: EO, EC, TO, "
           "TC (degrees after top dead centre), xm (mm), BandLow, BandHigh (rpm) and Warnings, "
           "the design checks' texts (an empty list when nothing is odd). A pipe built "
           "otherwise than calculated follows: its sections from the port by name, with their "
           "kind, length and end diameters (mm)."},
          {"--tuning FILE",
           "The tuning window's plots, by the suffix: .csv their numbers, .png, .pdf or .svg the "
           "plots, as its Export writes them."},
          {"--simulation FILE",
           "The simulated sweep over engine speed as CSV (.csv): rpm, plugging_bar, suction_bar, "
           "cycles, delivery_ratio, pipe_mean_K, imep_bar, bmep_bar, power_kW, power_hp "
           "(of 736 W), torque_Nm, trapping_efficiency, charging_efficiency, eo_bar (the "
           "cylinder at exhaust opening), one line a speed, as the simulation tab's "
           "Export writes it. Speeds that hit the cycle cap before they settled are written and "
           "said on standard error."},
          {"--trace FILE",
           "The port, cylinder and crankcase pressures over one converged cycle at the speed of --rpm (the design's r "
           "when none) as CSV (.csv): crank_deg, port_bar, cylinder_bar, crankcase_bar, one "
           "line a degree from 0 to 359. A "
           "run that hits the cycle cap before it settles is written and said on standard "
           "error."},
          {"--pipe FILE",
           "The segments of the pipe as built (the design file's changes to the calculated "
           "sections and its bends) as CSV (.csv): segment, section, start_mm, end_mm, "
           "d_start_mm, d_end_mm, tilt_start_deg, tilt_end_deg, edge_start_mm, edge_end_mm, "
           "generator_min_mm, generator_max_mm, one line a segment from the port, named Lxy-k "
           "(segment k of section Lxy; Lxy for a section without cuts). Positions run along the "
           "centreline from the port; edges are the cut curves' lengths and generators the "
           "shortest and longest straight line on the surface between the two cuts, on the "
           "design's diameters, in mm. As STL (.stl): the pipe as binary STL in mm, each "
           "segment a closed shell of the templates' sheet (--thickness, --basis). As STEP "
           "(.step or .stp): the pipe as STEP AP214 in mm, each segment one solid of that sheet "
           "named as in the CSV; it is written by Ostivo's STEP writer (libostivo_step.so, "
           "installed with the program in its own library folder), and without it the file is "
           "refused with the reason. "
           "What is odd "
           "for a builder (a cut tilted over 22.5 "
           "degrees, a segment under 15 mm or whose cuts cross, bends that overlap) is said on "
           "standard error; a pipe that cannot be built is refused with the reason (status 2)."},
          {"--bends FILE",
           "Bends from a CSV (.csv) instead of the design file's: the header "
           "at_mm,angle_deg,direction_deg,cuts,length_mm, then one line a bend. Its cuts are "
           "equally spaced over length_mm of centreline centred on at_mm, each turning it by "
           "angle_deg/cuts; direction 0 turns the outlet end up in the drawing, 90 to the right "
           "seen from the port; one cut with length 0 is a single mitre. A bad line is refused "
           "with its row (the header is row 1) and column (status 2)."},
          {"--bend-path FILE",
           "Bends from the points the centreline should pass, as a tube bender takes XYZ "
           "data, instead of the design file's (not with --bends): a CSV (.csv) with an "
           "optional header x,y,z, then one line a point in mm. The pipe leaves the first point "
           "towards the second and at every point between turns into the line to the next in an "
           "arc of --bend-radius, of mitre cuts each turning at most --bend-cut. A bad line is "
           "refused with its row and column, points that make no path with the reason "
           "(status 2)."},
          {"--bend-radius MM",
           "The centreline radius of the bends of --bend-path, a positive number of mm; "
           "needed with it."},
          {"--bend-cut DEG",
           "The largest turn of one mitre cut of the bends of --bend-path, from 0.5 to 90 "
           "degrees; 10 when not given."}},
         {},
         true},
        {"TUNING AND SIMULATION OPTIONS",
         {"The tuning and the simulation take the design file's own inputs, or the windows' "
          "defaults when it has none; these change them. Settings the simulation cannot run "
          "are refused with the reason (status 2). While a run or a sweep goes, a terminal on "
          "standard error shows how far it has got on one line; a file or a pipe gets nothing of "
          "it."},
         {{"--transfer-duration DEG", "The transfer duration Qt, below the exhaust duration."},
          {"--gas-temperature K", "The gas temperature the tuning judges the pipe at (Tk)."},
          {"--rpm N", "The speed of --trace, 100 to 100000."},
          {"--sweep-from R, --sweep-to R", "The sweep's range as shares of r (0.6 to 1.4)."},
          {"--sweep-count N", "Speeds in the sweep, 2 to 401 (41)."},
          {"--cells N", "Cells along the pipe, 50 to 2000 (300)."},
          {"--courant C", "The Courant number of the time step, up to 1 (0.8)."},
          {"--gas-constant R, --gamma G", "The gas (287 J/(kg K), 1.4)."},
          {"--compression-ratio CR", "The cylinder's volume at exhaust opening (7)."},
          {"--exhaust-pressure BAR, --exhaust-temperature K",
           "The cylinder gas at exhaust opening (5 bar, 1300 K)."},
          {"--exhaust-discharge CD", "The exhaust port's discharge coefficient (0.75)."},
          {"--transfer-area F, --transfer-discharge CD",
           "The transfers' full area as a share of the exhaust port's, and their discharge "
           "coefficient (1.3, 0.75)."},
          {"--crankcase-volume F", "The crankcase volume as a share of the swept volume (2.5)."},
          {"--crankcase-pressure BAR, --crankcase-temperature K",
           "The crankcase at transfer opening (1.4 bar, 320 K)."},
          {"--ambient-pressure BAR, --ambient-temperature K",
           "The air at the stinger's end (1.013 bar, 300 K)."},
          {"--convergence SHARE, --converged-cycles N, --max-cycles N",
           "A run ends when the port pressure changes by less than SHARE of its range over N "
           "cycles in a row, or at the cap (0.005, 2, 60)."},
          {"--sweep-chunk N",
           "Speeds of the sweep run one after the other from the last one's state (2)."},
          {"--engine cycle|fixed-blowdown",
           "What drives the pipe: the engine's cycle (the piston, the burn, the crankcase and its "
           "intake), or a fixed blowdown, the cylinder refilled at exhaust opening and the "
           "crankcase at transfer opening with the set states (cycle)."},
          {"--scavenging mixing|displacement|loop",
           "The scavenging's preset: perfect mixing, perfect displacement or loop scavenging "
           "(loop)."},
          {"--short-circuit SHARE, --displacement SHARE",
           "The share of the delivered charge that goes straight to the exhaust (0 to 0.5), and "
           "the share of the cylinder it displaces before it mixes (0 to 1) (0.04, 0.72)."},
          {"--bore-stroke B, --conrod-ratio N",
           "The bore over the stroke (0.5 to 2) and the connecting rod's length over the crank "
           "radius (2.5 to 10) (1, 4)."},
          {"--burn-start DEG, --burn-duration DEG, --burn-shape M, --burn-efficiency A",
           "The Wiebe burn: its start (-60 to 20 degrees after top dead centre), duration (20 to "
           "150 degrees), shape factor (0 to 6) and efficiency factor (2 to 10) (-15, 60, 2, "
           "6.9)."},
          {"--air-fuel AFR, --heating-value MJKG, --combustion-efficiency E",
           "The fuel: the air-fuel ratio (1.5 to 20), the lower heating value (10 to 50 MJ/kg) "
           "and the share of it released (0.5 to 1) (12.5, 43, 0.9)."},
          {"--wall-heat A, --cylinder-wall-temperature K",
           "Annand's wall heat coefficient (0 to 1; 0 adiabatic) and the cylinder's wall "
           "temperature (300 to 800 K) (0.4, 450 K)."},
          {"--intake reed|port",
           "The crankcase's intake: a reed valve or a piston port (reed)."},
          {"--intake-area F, --intake-length MM, --intake-discharge CD, --intake-duration DEG",
           "The intake's area as a share of the exhaust port's (0.2 to 4), its length (0 to "
           "1000 mm), its discharge coefficient (0.3 to 1) and a piston port's duration (60 to "
           "260 degrees) (1, 150 mm, 0.7, 160)."},
          {"--fmep-a BAR, --fmep-b BAR, --fmep-c BAR",
           "The friction mean effective pressure a + b Up + c Up^2 of the mean piston speed Up "
           "in m/s: a 0 to 2 bar, b 0 to 0.2, c 0 to 0.01 (0.3, 0.02, 0.0015)."},
          {"--friction on|off, --friction-factor F",
           "The gas's friction on the pipe's wall, and its Fanning factor (0 to 0.05; 0, the "
           "default, from the Reynolds number of a smooth pipe) (on)."},
          {"--heat-transfer on|off, --pipe-wall-temperature K",
           "The heat from the gas to the pipe's wall, and the wall's temperature (250 to "
           "1500 K) (on, 600 K)."},
          {"--threads N",
           "Worker threads of the sweep; 0, the default, one per core. The results are the same "
           "bytes for any number."}},
         {},
         true},
        {"TEMPLATE OPTIONS",
         {"The templates take the design file's own options, or those of a new templates window "
          "when it has none; these change them."},
         {{"--sections LIST",
           "The sections, as L01,L12,...,L67, or all (the default); the parts of a split "
           "section as L12a, L12b and so on."},
          {"--pieces N", "Pieces round the circumference, 1 to 6."},
          {"--thickness MM", "The sheet's thickness, less than the smallest diameter."},
          {"--basis inside|outside|mean", "What the design's diameters measure."},
          {"--lap MM", "A lap strip along one edge, 0 to 50 mm; 0 for a butt weld."},
          {"--guides, --no-guides", "Rolling guide lines every 15 degrees, or none."},
          {"--paper A4|Letter|A3", "The paper of the PDF's pages."},
          {"--units mm|in", "The units of a DXF file."},
          {"--stock WxH",
           "A stock sheet of W by H mm, as 1000x500: the material the chosen pieces take "
           "(their area and weight in steel of 7.85 g/cm3, and how many such sheets they take "
           "and weigh) is said on standard error."}},
         {},
         true},
        {"COMPARE",
         {"ostivo compare reads two design files or more (one of them may be - for standard "
          "input), calculates each as ostivo export does and writes one table of their figures "
          "side by side: the quantities, the tuning's figures and the length and end diameters "
          "of every section of the pipe as built, as --values gives them. For each design after "
          "the first it gives the difference from the first design's value in the figure's unit "
          "and in % of the first's. A cell is empty (null in JSON) where a design has no such "
          "figure, and a % where the first's value is 0. Its exit statuses are those of ostivo "
          "export; a design that cannot be read or calculated is named, and nothing is written."},
         {{"--values FILE",
           "The table, by the suffix: .json the designs' names and a row a figure, with its "
           "key, unit, values, differences and percents; .csv a line a figure: key, unit, a "
           "column a design, then a difference and a % column for each design after the first. "
           "- writes the JSON on standard output."}},
         {"ostivo compare engine.ostivo shorter-header.ostivo --values compare.csv"},
         true},
        {"VARIANTS AND COMPARISON",
         {"Edit > Keep as variant keeps the design on screen in its file under a name you give: "
          "its inputs, the port option, the edited values, the templates' options, the tuning's "
          "and the simulation's inputs and the pipe as built with its bends. Keeping a variant is "
          "one step of the history (Edit > Undo takes it back) and the design is saved with it. "
          "A file without variants is the same file as before.",
          "Tools > Compare..., once a calculation has run, sets the design on screen beside the "
          "variants of its file and any design files added with Add design... (one that cannot "
          "be read or calculated is named in a message and left out). Each design is calculated "
          "as opening it does and has its own colour, shown in the list above the tabs. Side "
          "views lays the pipes as built over one another, straightened along the centreline, to "
          "one scale and aligned at the port. Tuning overlays each design's tuned length against "
          "speed (its own length dashed), its tuned speed against gas temperature and its waves' "
          "return windows at its speed. Sweeps overlays the brake power, the torque, the plugging "
          "and the suction against engine speed once Run sweeps has run each design's sweep with "
          "its own simulation settings (Cancel stops it). Table gives every figure side by side, "
          "as ostivo compare does, with the difference from the first design in the figure's "
          "unit and in %.",
          "The window follows the design on screen: when it changes, its column and curves are "
          "made anew, and a sweep run for its earlier inputs is taken away and said so. Remove "
          "takes a variant out of the design (one step of the history) or an added file out of "
          "the comparison."},
         {},
         {},
         false},
        {"STUDY",
         {"A study runs the design with one dimension set to each of a range of values, each "
          "step's sweep with the design's tuning and simulation inputs and the options given, "
          "all the steps' speeds together on every core. A step whose design cannot be made or "
          "run is told with its value and reason; the others go on. Tools > Study... is the same "
          "in a window, with every step's curves overlaid and Move the peak: the header length "
          "change that acoustics predicts for a wanted speed of the plugging collapse or of the "
          "peak power (the distance from the port to the middle of the baffle cone scaled by the "
          "current speed over the wanted one), confirmed by a study of five header lengths around "
          "it, a quarter of the change apart in 5 mm cuts (at least one), which gives the header "
          "length where the wanted speed lands."},
         {{"--study KEY=FROM:TO:STEP",
           "The dimension and its values FROM, FROM + STEP, ... up to TO, at most 41. KEY is an "
           "input (P, V, r, Qep, ExhaustWidth, ExhaustHeight, ExhaustDiameter), typed into the "
           "design and calculated again; or a section of the pipe as built by its name (L01, "
           "L12a) for its length, or its name and d1 or d2 (\"L12 d1\") for its diameter at "
           "the port or the outlet end, kept as the builder's change with the other sections as "
           "they are. It needs --simulation or --study-table."},
          {"--simulation FILE",
           "With --study: every step's sweep one after another, each line after a first column "
           "variant naming the step (L01=290), the other columns those of --simulation. A "
           "step left out is named on standard error, with status 4."},
          {"--study-table FILE",
           "A line a step, by the suffix .csv or .json: variant, value, status (done, failed, "
           "cancelled), the speed and brake power of the peak (kW), the band's low and high "
           "edges (rpm) with the power there (linear between the sweep's speeds, empty outside "
           "it), the speed where the plugging collapses, and the problem of a step without a "
           "sweep."},
          {"--study-band LOW:HIGH",
           "The band whose edges the table gives the power at, rpm; without it the design's "
           "acoustic working band at the pipe's mean temperature simulated at the plugging "
           "collapse of the step nearest the design's value, as the Simulation tab states it."}},
         {"ostivo export engine.ostivo --study L01=80:160:20 --simulation study.csv \\",
          "    --study-table study.json"},
         true},
        {"RETARGET",
         {"ostivo retarget searches for the pipe that serves a band of engine speeds: it changes "
          "the dimensions named by --vary, each within its bound, so that the brake power over "
          "the band is highest, and writes the best design found to NEW.ostivo: the design file "
          "with those dimensions changed (an input as typed, a section's figure as a change of "
          "the pipe as built), every other setting kept. The search is NLopt's BOBYQA, bounded "
          "and without derivatives; each trial sweeps the band with the design's own simulation "
          "settings, a speed every 200 rpm at most and at least 5 speeds, each speed from cold "
          "on a worker of its own. The trial values are kept to a thousandth of their unit. It "
          "prints the objective, the plugging collapse and the speed of peak power of a full "
          "sweep (the design's own speeds), and the dimensions changed, beside the original's. "
          "The same design and options give the same file for any number of threads. A band "
          "outside 0.6 to 1.4 times the design speed r, a low edge not below the high one, an "
          "unknown or repeated dimension, a bound that excludes the design's own value and a "
          "budget outside 1 to 2000 are refused with the reason (status 2), and nothing is "
          "written. Its other exit statuses are those of ostivo export.",
          "Tools > Retarget... runs the same search on the design in the windows, its band "
          "starting at the design's acoustic working band, with its progress and Cancel; the "
          "best design found can be kept as a variant of the design or saved as a design file "
          "of its own."},
         {{"--band LOW:HIGH", "The band of speeds, rpm, as 8000:9500."},
          {"--vary KEYS",
           "The dimensions that may change, joined by commas: an input (P, V, r, Qep, "
           "ExhaustWidth, ExhaustHeight, ExhaustDiameter) or a section of the pipe as built by "
           "its name, L01 its length, \"L12 d1\" and \"L12 d2\" its diameters."},
          {"--out NEW.ostivo", "The design file written with the best design found."},
          {"--bound KEY=LOW:HIGH",
           "The bound of a dimension of --vary, once for each; without it 15 % of the "
           "dimension's value either way."},
          {"--budget N", "Band sweeps the search may run, 1 to 2000 (60)."},
          {"--objective mean|lowest",
           "Raise the mean brake power over the band (the default), or its lowest."},
          {"--threads N",
           "Worker threads of each sweep; 0, the default, one per core."}},
         {"ostivo retarget engine.ostivo --band 8000:9500 --vary L01,L45,L56 --out fast.ostivo"},
         true},
        {"ENVIRONMENT",
         {},
         {{"SOURCE_DATE_EPOCH",
           "Whole seconds since 1970-01-01 UTC (the reproducible-builds convention). When set, "
           "the PDFs' creation date and the date printed on the sheets are its time in UTC, and "
           "a PDF of a design has the same bytes whether a window or ostivo export writes it, "
           "run after run. Without it the creation date is the second the PDF is written, the "
           "only thing that may differ between two PDFs of the same design made on one day; on "
           "another day the date printed on the sheets differs too. ostivo export refuses a "
           "value that is not such a number (status 2)."}},
         {},
         true},
        {"EXIT STATUS",
         {},
         {{"0", "Every output was written."},
          {"1", "The calculation faults: the message the window would show; nothing is written."},
          {"2",
           "The command line is wrong: the argument at fault is named, or the tuning's or the "
           "simulation's inputs cannot be worked from, with the reason; nothing is written."},
          {"3", "The design file cannot be read or is not a valid design; nothing is written."},
          {"4",
           "An output could not be written: which one and why; or a drawing of the templates "
           "(SVG, DXF) is written without sections too large to draw, which are named; both on "
           "standard error. The others are written; none is left half-written."}},
         {},
         true},
        {"FILES",
         {},
         {{"*.ostivo",
           "Design files: JSON in UTF-8 with the seven inputs as typed, the port option, the "
           "edited values, the templates' options, the tuning's and the simulation's inputs, and "
           "under \"Pipe\" the pipe as built once changed: the builder's typed lengths and "
           "diameters, the parts of split sections and the bends; under \"Variants\" the designs "
           "kept as variants, each with its \"Name\"."},
          {"CHAMBER.BMP", "What the picture window's Save writes, in the current folder."}},
         {},
         false},
        {"EXAMPLES",
         {"The report, the printed page and the templates for a cutter, in inches, for the "
          "design at 8000 rpm:"},
         {},
         {"ostivo export engine.ostivo --set r=8000 --report engine.txt \\",
          "    --picture engine.pdf --templates engine.dxf --units in",
          "ostivo export engine.ostivo --values -"},
         false},
    };
    // Of these 13 parts --help prints nine, leaving out DESCRIPTION, VARIANTS AND COMPARISON,
    // FILES and EXAMPLES, whose fifth value is false. The export command's help prints eight, as
    // OPTIONS alone is marked as concerning the windows. The manual page and the HTML take all 13.
    // Since neither help prints example lines, a part whose content is all in its `lines` would
    // show there as a bare title. As with the synopsis, the views inside stay valid for the whole
    // run, so callers may hold on to them.
    return parts;
}

}  // namespace ostivo::manual
