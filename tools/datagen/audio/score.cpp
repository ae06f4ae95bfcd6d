#include "datagen/audio/score.h"

#include <cstdlib>
#include <map>
#include <span>

#include "datagen/frame/recipe.h"
#include "datagen/kit/script.h"

namespace datagen {
namespace {

constexpr int kStepsPerBar = 16;
constexpr int kOctave = 12;
constexpr float kSoftStrength = 0.45f;

struct Chord {
    int root;  // in semitones above C
    int third;
};

// What one instrument plays, over and over: a grid of marks that follow the chords, or a tune.
struct Pattern {
    const Instrument* instrument = nullptr;
    int steps = 0;
    std::string grid;
    std::vector<Note> tune;
};

// Takes a name such as "C", "F#" or "Bb" off the front, and answers its semitones above C.
int TakeNoteName(const Statement& line, std::string_view& text) {
    const std::size_t letter = text.empty() ? text.npos : std::string_view{"CCDDEFFGGAAB"}.find(text[0]);
    if (letter == text.npos) line.Refuse("'" + std::string{text} + "' is no note");
    text.remove_prefix(1);
    const int accidental = text.starts_with('#') - text.starts_with('b');
    text.remove_prefix(accidental != 0);
    return static_cast<int>(letter) + accidental;
}

Chord ReadChord(Statement& line) {
    const std::string word = line.Word();
    std::string_view name = word;
    const int root = TakeNoteName(line, name);
    if (!name.empty() && name != "m") line.Refuse(word + " is neither major nor minor");
    return {root, name.empty() ? 4 : 3};
}

void ExtendTune(Pattern& pattern, const Statement& line, const std::string& word) {
    const int length = std::atoi(word.c_str() + word.find(':') + 1);
    if (length <= 0) line.Refuse("the note '" + word + "' has no length");
    if (!word.starts_with("r:")) {
        std::string_view rest = word;
        const int semitones = TakeNoteName(line, rest);
        const int octave = std::atoi(rest.data());
        pattern.tune.push_back({pattern.instrument, pattern.steps, length, (octave + 1) * kOctave + semitones});
    }
    pattern.steps += length;
}

void Extend(Pattern& pattern, Statement& line) {
    const std::string word = line.Word();
    if (word == "|") {
        if (pattern.steps % kStepsPerBar != 0) line.Refuse("a bar line stands in the middle of a bar");
    } else if (word.find(':') != word.npos) {
        ExtendTune(pattern, line, word);
    } else {
        pattern.grid += word;
        pattern.steps += static_cast<int>(word.size());
    }
}

std::vector<int> PitchesOf(char mark, Chord chord, int lowest) {
    const auto within = [&](int interval) {
        return lowest + (chord.root + interval + 10 * kOctave - lowest) % kOctave;
    };
    const int root = within(0);
    switch (mark) {
        case '.':
        case '-': return {};
        case 'x':
        case 'o':
        case '1': return {root};
        case '2': return {root + 1};
        case '3': return {root + chord.third};
        case '4': return {root + 5};
        case '5': return {root + 7};
        case '7': return {root + 10};
        case '8': return {root + kOctave};
        case 'T': return {root + kOctave + chord.third};
        case 'c': return {root, within(chord.third), within(7)};
        default: Abandon(std::string{"a score has the unknown mark "} + mark);
    }
}

// Plays the pattern from the score's present end for as long as the chords last.
void Lay(Score& score, const Pattern& pattern, std::span<const Chord> chords) {
    const int steps = static_cast<int>(chords.size()) * kStepsPerBar;
    for (int start = 0; start < steps; start += pattern.steps) {
        for (Note note : pattern.tune) {
            note.step += score.steps + start;
            score.notes.push_back(note);
        }
        for (int i = 0; i < std::ssize(pattern.grid); ++i) {
            const char mark = pattern.grid[i];
            int length = 1;
            while (pattern.grid[i + length] == '-') ++length;
            const Chord chord = chords[(start + i) / kStepsPerBar];
            for (const int pitch : PitchesOf(mark, chord, pattern.instrument->lowestNote)) {
                score.notes.push_back(
                    {pattern.instrument, score.steps + start + i, length, pitch, mark == 'o' ? kSoftStrength : 1});
            }
        }
    }
}

void AddSection(Score& score, const std::map<std::string, Pattern>& patterns, Statement& line) {
    std::vector<Chord> chords;
    while (!line.Accept("with")) chords.push_back(ReadChord(line));
    const int steps = static_cast<int>(chords.size()) * kStepsPerBar;
    while (!line.AtEnd()) {
        const std::string name = line.Word();
        if (!patterns.contains(name)) line.Refuse("there is no pattern " + name);
        const Pattern& pattern = patterns.at(name);
        if (pattern.steps == 0 || steps % pattern.steps != 0) line.Refuse(name + " does not fit the section");
        Lay(score, pattern, chords);
    }
    score.steps += steps;
}

}  // namespace

Score ParseScore(std::string_view fileName, const std::string& text) {
    Score score;
    std::map<std::string, Pattern> patterns;
    for (Statement& line : ReadStatements(fileName, text)) {
        if (line.Keyword() == "tempo") {
            score.tempo = line.Number();
            line.ExpectEnd();
        } else if (line.Keyword() == "play") {
            AddSection(score, patterns, line);
        } else {
            Pattern& pattern = patterns[line.Keyword()];
            pattern.instrument = FindInstrument(line.Word());
            if (!pattern.instrument) line.Refuse("there is no such instrument");
            while (!line.AtEnd()) Extend(pattern, line);
        }
    }
    if (score.tempo <= 0 || score.notes.empty()) Abandon(std::string{fileName} + " needs a tempo and notes");
    return score;
}

}  // namespace datagen
