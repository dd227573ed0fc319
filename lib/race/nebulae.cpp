/*
 * Holds a constant table of nebula names as string literals, which last for the whole run and must
 * not be freed.
 */
#include "race/nebulae.h"

namespace rv {

// The array's size comes from kNebulaCount, not from this list: a name too many does not compile,
// but one too few leaves a null pointer at the end, so change both together. Baarlaam and Barlaam
// are two separate entries, not a repetition to be merged.
const std::array<const char*, kNebulaCount> kNebulaNames = {
    "Actacon",           "Aegyptus",            "Ahmat Gragn",           "Alba Longa",
    "Andromeda",         "Antares Nebulae",     "Anzu-Eagle",            "Arfderydd",
    "Aurelia",           "Baarlaam",            "Bagratid",              "Barlaam",
    "Beal-deig",         "Bellerophon",         "Benkei",                "Birdoswald",
    "Charlemagne",       "Clontarf",            "Cygnia System",         "Cymbeline",
    "Devanarda",         "Diomedes",            "DragonStar",            "Dysenni",
    "Elffin",            "Evander",             "Excalibur",             "Freyfaxi",
    "Gastonbury",        "Halos Array",         "Honalee",               "Inanna",
    "Lough Corrib",      "Mul Temb",            "Orion System",          "Polloxian Nebulae",
    "Polyxena",          "Prilep",              "Seven Sages",           "Stygian Nebulae",
    "Tarterus",          "The Draconian Galaxy", "The Ghengis Empire",   "The Gwailor Array",
    "The Lodi System",   "The Maxentian Empire", "The Palembang System", "The Queensland Province",
    "The Rovine Nebulae", "The Simurgh Zone",   "The Slogovian Estates", "The Ulysses Cluster",
    "The Valdemarian Limits", "Titus",          "Triskelion Spur",       "Tszarnth Spur",
    "Vedala Erandi",     "Vesta"};

}  // namespace rv
