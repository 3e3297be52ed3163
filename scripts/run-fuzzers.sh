#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for FUZZ_SECONDS (default 60) each, from its written seeds
# (tests/fuzz/corpus/<subject>/), its hand-made seeds (tests/fuzz/inputs/<subject>/), the content and
# fixture folders it reads (below) and kept crash inputs (tests/fuzz/regressions/<subject>/). New
# inputs go to a temporary folder, never into the tree. Beside each run, one pass over the seeds
# alone must reach every function the target exists for (below): a target that silently stops
# reaching them (its session never connected, its content not found) fails.
# Usage: run-fuzzers.sh <build folder>
set -euo pipefail
build=$1
seconds=${FUZZ_SECONDS:-60}
root="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The folders of the content and of the test fixtures that hold files a target reads.
seed_folders() {
  case "$1" in
    screen) echo content/HAPS tests/fixtures/screens tests/fixtures/input ;;
    font_list) echo content/Localize/LOCALEN/FONTS ;;
    image) echo content/GRAPHICS content/Localize/LOCALEN/GRAPHICS ;;
    mesh) echo tests/fixtures/meshes ;;
    interface_tables) echo content/INI tests/fixtures/input ;;
    missions) echo content/INI ;;
    wave) echo content/SOUNDS/UI content/SOUNDS/Military ;;
  esac
}

# The functions each target's seeds must reach, by their qualified names (the line of a new target
# lists the functions it is for, those that only a working set-up reaches among them).
entry_functions() {
  case "$1" in
    command) echo ReceiveCommandMessage CGameCommand::FromMessage DrainCommandQueue CGameCommand::Execute ;;
    command_line) echo ParseCommandLine ;;
    data_file) echo CDataReader::OpenText ReadDataFileSections CSchemaReader::ReadSectionRecords \
                      CSchemaReader::ReadKeyedLine ;;
    font_list) echo MakeFontsFromRecords CFont::LoadTexture DecodePng CFont::DrawText ;;
    gam) echo LoadGamePart DecompressPart CRegion::LoadImage CUnitList::LoadImage ;;
    image) echo DecodePng DecodeJpeg DecodeDds DecodeDxtLevel CreateTextureFromFile ;;
    interface_tables) echo ReadDataFileSections HotkeyIndex Cobddbitmap::Draw Cobstring::Draw CFont::DrawText ;;
    mapx) echo LoadMapxImage ;;
    missions) echo ReadDataFileSections CSchemaReader::ReadSectionRecords CheckMissionRows ;;
    mesh) echo CMesh::Load ReadXMesh CMesh::Queue ;;
    net_message) echo ReceiveNetMessage HandleNetMessage DispatchGameMessage DecodeSlotMessage DecodeSlotTable \
                        DecodeChatPacket ReceiveChatPacket DecodeTickReport DecodeSessionSettings DecodeMapInfo \
                        DecodeSavedGame ;;
    news) echo CNewsList::FromPayload CNewsList::ToPayload CNewsList::Deliver CNewsList::ComposeText FillNewsTemplate ;;
    offer_text) echo CDipOffer::ParseText CDipOffer::FormatText CDipOffer::Describe ;;
    oof) echo ReadDataFileSections CSchemaReader::ReadSectionRecords CWorld::SetupLoadedScenario SetupUnits ;;
    options) echo LoadOptionsFile ;;
    sav) echo LoadSavedGameImage LoadMapxImage LoadGamePart CWorld::SetupLoadedScenario ;;
    scenario) echo LoadScenario CWorld::SetupLoadedScenario SetupRegions SetupUnits ;;
    scheduled_action) echo ExecuteScheduledAction RunDiplomacyAction RunUnitAction RunRegionAction ;;
    screen) echo LoadHapFile SaveHapFile Coblistbox::Draw Cobstring::Draw CFont::DrawText ;;
    settings) echo CApp::LoadSettings platform::SettingsKey::Parse platform::SettingsKey::Serialize ;;
    sys_command) echo ReceiveSysCommandMessage SysCommand::FromMessage DrainSysCommands RunSysCommand ;;
    wave) echo WaveFileReader::Open WaveFileReader::OpenBytes IsPlayableWaveFormat WaveFileReader::Read ;;
  esac
}

# Runs the target once over its seeds (given after the subject) with coverage printed, and names the
# entry functions no seed reached.
check_reach() {
  local target=$1 subject=$2
  shift 2
  local log="$work/$subject.coverage.log" missing=()
  mkdir -p "$work/reach/$subject"
  if ! "$target" -runs=0 -print_coverage=1 "$work/reach/$subject" "$@" >"$log" 2>&1; then
    tail -n 20 "$log"
    echo "the seed pass of $subject failed"
    return 1
  fi
  for function in $(entry_functions "$subject"); do
    grep -qE "^COVERED_FUNC: .* $function(\[abi:[a-z0-9]+\])?\(" "$log" || missing+=("$function")
  done
  [ -n "$(entry_functions "$subject")" ] || missing+=("(no entry functions listed for $subject)")
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "the seeds of $subject do not reach: ${missing[*]}"
  return 1
}

status=0
for target in "$build"/fuzz_*; do
  subject=${target##*/fuzz_}
  echo "== $subject: ${seconds}s"
  mkdir -p "$work/$subject"
  dirs=("$work/$subject")
  for folder in "tests/fuzz/corpus/$subject" "tests/fuzz/inputs/$subject" $(seed_folders "$subject") \
                "tests/fuzz/regressions/$subject"; do
    [ -d "$root/$folder" ] && dirs+=("$root/$folder")
  done
  # On a core of its own while the target fuzzes, so it costs no time of the run.
  check_reach "$target" "$subject" "${dirs[@]:1}" >"$work/$subject.reach.log" 2>&1 &
  reach=$!
  if ! "$target" -max_total_time="$seconds" -rss_limit_mb=4096 -artifact_prefix="$work/$subject-" \
       -print_final_stats=1 "${dirs[@]}" >"$work/$subject.log" 2>&1; then
    tail -n 60 "$work/$subject.log"
    mkdir -p "$build/fuzz-crashes"
    cp "$work/$subject"-* "$build/fuzz-crashes/" 2>/dev/null || true
    echo "== $subject FAILED (crash inputs in $build/fuzz-crashes/)"
    status=1
  else
    grep -E "stat::number_of_executed_units|cov:" "$work/$subject.log" | tail -n 2
  fi
  if ! wait "$reach"; then
    cat "$work/$subject.reach.log"
    echo "== $subject FAILED: its seeds no longer reach what it is for"
    status=1
  fi
done
exit $status
