/*
 * Supplies shared keys for child lookups such as SceneNames::child, which compares a key with the
 * names of a scene's children. Each constant is an inline variable, so every source file that
 * includes the header uses the same object. A static initializer elsewhere may read a key only if
 * its file includes this header above it; otherwise the order of initialization is not fixed.
 */
#pragma once
// The names the rules find the day's pictures by (children of the scene and of its pictures),
// made once for the whole game: the frame's rules look them up without hashing a text.
#include "stage/name.h"

namespace base::picture_names {

inline const stage::Name kBarName("bar");
inline const stage::Name kBloodName("blood");
inline const stage::Name kBodyName("body");
// The text keeps the underscore that the constant's name drops; only the text has to match the
// child's name.
inline const stage::Name kCasovacGranatName("casovac_granat");
inline const stage::Name kChlapName("chlap");
inline const stage::Name kDayName("day");
inline const stage::Name kDayErrorName("day_error");
inline const stage::Name kDenName("den");
inline const stage::Name kDomName("dom");
inline const stage::Name kEfekty5Name("efekty5");
inline const stage::Name kEfekty5NevName("efekty5_nev");
inline const stage::Name kGranatName("granat");
inline const stage::Name kGranatyName("granaty");
inline const stage::Name kHudba5Name("hudba5");
inline const stage::Name kHudba5NevName("hudba5_nev");
inline const stage::Name kKkkName("kkk");
inline const stage::Name kKruhName("kruh");
inline const stage::Name kKurzorName("kurzor");
inline const stage::Name kKurzor2Name("kurzor2");
inline const stage::Name kKusyName("kusy");
inline const stage::Name kMainMenuName("main_menu");
inline const stage::Name kMaskaName("maska");
inline const stage::Name kMcName("mc");
inline const stage::Name kMiestoVybuchuName("miesto_vybuchu");
inline const stage::Name kNabijanieMcName("nabijanie_mc");
inline const stage::Name kNabojeName("naboje");
inline const stage::Name kNazovName("nazov");
inline const stage::Name kObranaName("obrana");
inline const stage::Name kPlayMoreNevidName("play_more_nevid");
inline const stage::Name kPuskaName("puska");
inline const stage::Name kRukaName("ruka");
inline const stage::Name kSensor0Name("sensor0");
inline const stage::Name kSniperName("sniper");
inline const stage::Name kStredName("stred");
inline const stage::Name kTextBonusName("text_bonus");
inline const stage::Name kTextLevelName("text_level");
inline const stage::Name kTextTimeName("text_time");
inline const stage::Name kTienName("tien");
inline const stage::Name kVrecaName("vreca");
inline const stage::Name kWellDoneNevidName("well_done_nevid");
inline const stage::Name kZableskName("zablesk");
inline const stage::Name kZbraneName("zbrane");
// With this one there are 43 keys, more than the 32 a SceneNames keeps: asking one scene for all
// of them between two changes overwrites the first 11 slots.
inline const stage::Name kZemetrasName("zemetras");

}  // namespace base::picture_names
