/*
 * Builds a block of fixed-size string lists from one macro table, so that a list's member name,
 * file key and length stand together in a single row. LocalizedTexts expands the table into its
 * members, and other code can expand it again with a macro of its own to reach the keys.
 * LocalTexts hands out the shared block, and LocalizedEntry reads a list by an index that may lie
 * outside it. GameSections::EndSection assigns monthsinyearl and monthsinyearsh to the calendar's
 * month names, so their type and length must suit that assignment.
 */
#pragma once
// The localised text block: the lists of interface words and phrases that the file "Variables"
// gives in its "LOCALIZE" section, one key per list ("monthsinyearl" 12 month names, ...). A key
// with fewer texts than its list leaves the rest empty. The interface and the game's news and
// offers read them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// X(member, key, count) for every list, in the order of the section.
#define VT_LOCALIZED_LISTS(X) \
  X(departments, "departments", 9) \
  X(lansubdept, "lansubdept", 10) \
  X(prosubdept, "prosubdept", 10) \
  X(ressubdept, "ressubdept", 10) \
  X(tresubdept, "tresubdept", 10) \
  X(stasubdept, "stasubdept", 10) \
  X(opssubdept, "opssubdept", 10) \
  X(defsubdept, "defsubdept", 10) \
  X(unisubdept, "unisubdept", 10) \
  X(socials, "socials", 8) \
  X(socialst, "socialst", 8) \
  X(taxes, "taxes", 8) \
  X(taxest, "taxest", 8) \
  X(politic, "politic", 3) \
  X(genders, "genders", 2) \
  X(production, "production", 8) \
  X(industry, "industry", 4) \
  X(products, "products", 13) \
  X(productsl, "productsl", 13) \
  X(prodtabs, "prodtabs", 13) \
  X(prodtabsl, "prodtabsl", 13) \
  X(produnits, "produnits", 13) \
  X(produnitss, "produnitss", 13) \
  X(weather, "weather", 16) \
  X(weatherground, "weatherground", 4) \
  X(weathertemp, "weathertemp", 4) \
  X(peopleattitude, "peopleattitude", 5) \
  X(defcons, "defcons", 5) \
  X(milranksArmy, "milranks-army", 10) \
  X(milranksAirf, "milranks-airf", 10) \
  X(milranksNavy, "milranks-navy", 10) \
  X(milranksSub, "milranks-sub", 10) \
  X(milgroupsArmy, "milgroups-army", 5) \
  X(milgroupsAirf, "milgroups-airf", 5) \
  X(milgroupsNavy, "milgroups-navy", 5) \
  X(milgroupsSub, "milgroups-sub", 5) \
  X(milclass, "milclass", 22) \
  X(milclassu, "milclassu", 22) \
  X(milclassshort, "milclassshort", 22) \
  X(milclassabbr, "milclassabbr", 22) \
  X(milregions, "milregions", 33) \
  X(milfuels, "milfuels", 9) \
  X(milmove, "milmove", 16) \
  X(miltype, "miltype", 10) \
  X(milspecialty, "milspecialty", 5) \
  X(milbranch, "milbranch", 4) \
  X(milbranchunit, "milbranchunit", 4) \
  X(milbranchunitsh, "milbranchunitsh", 4) \
  X(buildmilbranch, "buildmilbranch", 4) \
  X(buyunits, "buyunits", 4) \
  X(defdesigns, "defdesigns", 4) \
  X(deffab, "deffab", 4) \
  X(defdep, "defdep", 4) \
  X(defres, "defres", 4) \
  X(deftitle1, "deftitle1", 2) \
  X(deftitle2, "deftitle2", 2) \
  X(milplatformtype, "milplatformtype", 5) \
  X(milplatformtypeu, "milplatformtypeu", 5) \
  X(missileattack, "missileattack", 8) \
  X(loadmsg, "loadmsg", 3) \
  X(slotinfo, "slotinfo", 6) \
  X(statmsg, "statmsg", 4) \
  X(hexspec, "hexspec", 16) \
  X(hexinfo, "hexinfo", 10) \
  X(govtype, "govtype", 8) \
  X(diprel, "diprel", 4) \
  X(weaptype, "weaptype", 4) \
  X(weapdetail, "weapdetail", 4) \
  X(weaptarget, "weaptarget", 4) \
  X(sattypes, "sattypes", 3) \
  X(satgrids, "satgrids", 2) \
  X(numsuffix, "numsuffix", 5) \
  X(gametypes, "gametypes", 4) \
  X(gamespeed, "gamespeed", 7) \
  X(gamevictory, "gamevictory", 12) \
  X(gamediff, "gamediff", 5) \
  X(gameresource, "gameresource", 5) \
  X(gametechdef, "gametechdef", 3) \
  X(setadvfogofwar, "setadvfogofwar", 2) \
  X(setinitialfunds, "setinitialfunds", 4) \
  X(setreservelimit, "setreservelimit", 3) \
  X(setaistance, "setaistance", 5) \
  X(setspeedcontrol, "setspeedcontrol", 2) \
  X(offon, "offon", 2) \
  X(chatrel, "chatrel", 6) \
  X(ugstatus, "ugstatus", 7) \
  X(ugstatshort, "ugstatshort", 7) \
  X(religions, "religions", 12) \
  X(graphnames, "graphnames", 9) \
  X(buildstatus, "buildstatus", 8) \
  X(emoticons, "emoticons", 7) \
  X(emailresponses, "emailresponses", 60) \
  X(tradeitems, "tradeitems", 13) \
  X(tradeaccept, "tradeaccept", 3) \
  X(cabinetopinion, "cabinetopinion", 11) \
  X(payfrequency, "payfrequency", 5) \
  X(omncat, "omncat", 8) \
  X(prodheader, "prodheader", 7) \
  X(undeployed, "undeployed", 6) \
  X(techcategory, "techcategory", 7) \
  X(techcategoryu, "techcategoryu", 7) \
  X(techstatus, "techstatus", 7) \
  X(gridtech, "gridtech", 5) \
  X(playerstatus, "playerstatus", 6) \
  X(ordspeed, "ordspeed", 5) \
  X(ordroute, "ordroute", 5) \
  X(ordlosstol, "ordlosstol", 5) \
  X(ordinitiative, "ordinitiative", 5) \
  X(ordformation, "ordformation", 5) \
  X(ordimportance, "ordimportance", 5) \
  X(ordcontact, "ordcontact", 4) \
  X(ordpatrol, "ordpatrol", 4) \
  X(ordtarget, "ordtarget", 3) \
  X(ordobjective, "ordobjective", 7) \
  X(ordpattype, "ordpattype", 2) \
  X(ordmistype, "ordmistype", 2) \
  X(bfcovertop, "bfcovertop", 4) \
  X(bfspytarget, "bfspytarget", 4) \
  X(bffundtarget, "bffundtarget", 6) \
  X(wmaid, "wmaid", 2) \
  X(gametbgrid, "gametbgrid", 1) \
  X(uitext, "uitext", 20) \
  X(wintext, "wintext", 12) \
  X(losetext, "losetext", 12) \
  X(losetextmp, "losetextmp", 12) \
  X(errortext, "errortext", 4) \
  X(grouplabel, "grouplabel", 4) \
  X(publicopinion, "publicopinion", 5) \
  X(hexmaprtpop, "hexmaprtpop", 24) \
  X(hexmaprtug, "hexmaprtug", 11) \
  X(hexmaprtdip, "hexmaprtdip", 9) \
  X(winlost, "winlost", 2) \
  X(savedirnames, "savedirnames", 3) \
  X(selecttitles, "selecttitles", 3) \
  X(polpartyleft, "polpartyleft", 6) \
  X(polpartycenter, "polpartycenter", 6) \
  X(polpartyright, "polpartyright", 6) \
  X(polpartyother, "polpartyother", 6) \
  X(minimapmenu, "minimapmenu", 16) \
  X(minimapoptmenu, "minimapoptmenu", 10) \
  X(currencysymbol, "currencysymbol", 6) \
  X(yesnocap, "yesnocap", 2) \
  X(wmopinion, "wmopinion", 7) \
  X(productiontype, "productiontype", 3) \
  X(noitems, "noitems", 2) \
  X(monthsinyearl, "monthsinyearl", 12) \
  X(monthsinyearsh, "monthsinyearsh", 12) \
  X(daynames, "daynames", 7) \
  X(timeparts, "timeparts", 2) \
  X(datedays, "datedays", 2) \
  X(dateyears, "dateyears", 2) \
  X(dayhalves, "dayhalves", 2) \
  X(endfill, "endfill", 4) \
  X(localphrases, "localphrases", 100) \
  X(localwords, "localwords", 40) \
  X(allowexpimp, "allowexpimp", 2) \
  X(unitorders, "unitorders", 38) \
  X(wmstatus, "wmstatus", 2) \
  X(wmvote, "wmvote", 2) \
  X(wmtrend, "wmtrend", 2) \
  X(scortchtar, "scortchtar", 20) \
  X(aloadtip, "aloadtip", 2) \
  X(localadditions, "localadditions", 40) \
  X(localrelate, "localrelate", 8) \
  X(landept, "landept", 4) \
  X(resdept, "resdept", 3) \
  X(tredept, "tredept", 11) \
  X(stadept, "stadept", 8) \
  X(opsdept, "opsdept", 4) \
  X(defdept, "defdept", 4) \
  X(unidept, "unidept", 4) \
  X(misdept, "misdept", 5) \
  X(buildunits, "buildunits", 5) \
  X(deployunits, "deployunits", 5) \
  X(leaderattitude, "leaderattitude", 4) \
  X(cabinetdisposition, "cabinetdisposition", 4) \
  X(emailoptions, "emailoptions", 7) \
  X(landdev, "landdev", 3) \
  X(complex, "complex", 4) \
  X(stance, "stance", 4) \
  X(stanceplural, "stanceplural", 4) \
  X(unitdetails, "unitdetails", 6) \
  X(transport, "transport", 2) \
  X(defnodes, "defnodes", 3) \
  X(milstats, "milstats", 34) \
  X(milspecs, "milspecs", 30) \
  X(milstatss, "milstatss", 34) \
  X(milspecss, "milspecss", 30) \
  X(chatoptions, "chatoptions", 4) \
  X(chatopt, "chatopt", 3) \
  X(chatfont, "chatfont", 3) \
  X(chathapsize, "chathapsize", 3) \
  X(chattarget, "chattarget", 4) \
  X(prodexport, "prodexport", 3) \
  X(prodimport, "prodimport", 3) \
  X(missiletravel, "missiletravel", 4) \
  X(gridbondssell, "gridbondssell", 2) \
  X(gridbondsbuy, "gridbondsbuy", 2) \
  X(milselect, "milselect", 9) \
  X(resinfo, "resinfo", 4) \
  X(resinfounit, "resinfounit", 4) \
  X(emailcontrols, "emailcontrols", 8) \
  X(resstate, "resstate", 4) \
  X(scorelistsort, "scorelistsort", 128) \
  X(scorelisttitle, "scorelisttitle", 4) \
  X(unitinit, "unitinit", 5) \
  X(landinit, "landinit", 5) \
  X(airinit, "airinit", 5) \
  X(seainit, "seainit", 5) \
  X(levelword, "levelword", 5) \
  X(autobuild1, "autobuild1", 3) \
  X(autobuild2, "autobuild2", 3) \
  X(lobopt1206, "lobopt1206", 4) \
  X(lobopt120606, "lobopt120606", 4) \
  X(lobopt120035, "lobopt120035", 2) \
  X(lobopt1231, "lobopt1231", 3) \
  X(lobopt1249, "lobopt1249", 3) \
  X(lobopt1825, "lobopt1825", 5) \
  X(regionoverview, "regionoverview", 3) \
  X(leadass, "leadass", 5) \
  X(selairsupport, "selairsupport", 3) \
  X(selactions, "selactions", 3) \
  X(selmaxunits, "selmaxunits", 5) \
  X(gamelen, "gamelen", 13) \
  X(hotspotreq, "hotspotreq", 10) \
  X(satres, "satres", 2) \
  X(colordepth, "colordepth", 2) \
  X(butgrid, "butgrid", 20) \
  X(listdata, "listdata", 26) \
  X(emptyplatform, "emptyplatform", 2) \
  X(forcecontents, "forcecontents", 5) \
  X(expwords, "expwords", 10) \
  X(hotrelations, "hotrelations", 5) \
  X(lobbyheader, "lobbyheader", 3) \
  X(mildesignfav, "mildesignfav", 3) \
  X(unitstateicon, "unitstateicon", 4) \
  X(spherecolors, "spherecolors", 5) \
  X(spherenames, "spherenames", 5) \
  X(focusdefname, "focusdefname", 4) \
  X(cilevel, "cilevel", 6) \
  X(proicons, "proicons", 5) \
  X(missileicon, "missileicon", 3) \
  X(kvwords, "kvwords", 20) \
  X(kvphrases, "kvphrases", 20) \
  X(zoomopt, "zoomopt", 3) \
  X(helplevels, "helplevels", 4) \
  X(kvalliance, "kvalliance", 2) \
  X(bzfocus, "bzfocus", 4) \
  X(bzpriority, "bzpriority", 4) \
  X(thdipfocus, "thdipfocus", 4) \
  X(thespfocus, "thespfocus", 4) \
  X(thfocus, "thfocus", 4) \
  X(thpriority, "thpriority", 4) \
  X(selbzth, "selbzth", 2) \
  X(manuallang, "manuallang", 1)

// Each row of the table becomes one array whose size is the row's count, so a list's length is
// part of its type and cannot change at run time. Every string starts empty, which is also what a
// reader gets from an entry that no file has filled. The member and the key are separate columns
// because a key need not be a C++ name: "milranks-army" has a hyphen, so its member is
// milranksArmy. Changing a key changes what is looked for in the data, while renaming a member
// affects only the code that uses it.
struct LocalizedTexts {
// Only the member and the count are used here; the key is there because each row passes three
// arguments. The semicolon belongs to the macro, since the rows follow one another with nothing
// between them. Two rows with the same member name would not compile, but a key given twice would
// go unnoticed at this point. The macro is undefined right after use so that its name does not
// reach the files that include this header, whereas VT_LOCALIZED_LISTS stays defined for further
// expansions.
#define VT_LOCALIZED_MEMBER(member, key, count) std::array<std::string, count> member;
  // The members come out in row order, from std::array<std::string, 9> departments to
  // std::array<std::string, 1> manuallang. The whole table is one logical line, so each row except
  // the last must end in a backslash; a list added at the end needs one put on the row before it.
  VT_LOCALIZED_LISTS(VT_LOCALIZED_MEMBER)
#undef VT_LOCALIZED_MEMBER
};

// The program's text block.
LocalizedTexts& LocalTexts();

// Entry `index` of a list, or the empty text outside it: indexes come from screens, files and
// peers, and a list is never read past its end.
template <size_t N>
const std::string& LocalizedEntry(const std::array<std::string, N>& list, int64_t index) {
  // The function returns a reference, so the empty text has to outlive the call; a local or
  // temporary string would leave the caller with a dangling reference. A static in a template
  // belongs to one instantiation, so lists of different lengths have different empty strings.
  // Callers should therefore test the result with empty() and not compare addresses.
  static const std::string kNone;
  // The index is compared in its full 64 bits and narrowed to size_t only once it is known to be
  // in range. For a list of 12, indexes 0 to 11 give the entry, while 12 and -1 give the empty
  // text. Both branches are const strings that already exist, so nothing is copied and the result
  // refers into the caller's list; it must not be kept after that list is gone, and it shows any
  // later change to the entry. An empty result does not tell an index outside the list from an
  // entry that was never filled.
  return index >= 0 && static_cast<uint64_t>(index) < N ? list[static_cast<size_t>(index)] : kNone;
}
