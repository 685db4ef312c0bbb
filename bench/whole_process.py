#!/usr/bin/env python3
"""Whole-process measures: the programs as a user or a script runs them.

Each command runs as a fresh process on a generated collection, several
times; every run of a measure is followed by a run of its floor, so both see
the same machine. The figure is the median of the runs; the peak memory is
the largest resident size the process reached. The processor time (user +
system) is given beside the wall time: on a machine shared with other work
the wall time mostly measures the waiting for a processor, the processor
time does not.

Floors, also whole processes:
  load  - iconv of the collection file from UTF-16 to UTF-8 (read + decode)
  cp932 - iconv of the same collection kept in CP932 (the file an earlier
          Windows program wrote) from CP932 to UTF-8
  write - the same iconv, then a copy of the file with fsync and a rename
          (read + decode + atomic write)
  info  - quillery-cli info of the same file: the load as the programs do
          it, the floor of what needs the loaded collection (the first
          search, the statistics, the desktop start)

The desktop program is measured from its start to a shown, loaded main window
(QUILLERY_QUIT_WHEN_SHOWN); it needs a display (bench/run starts xvfb-run).
Three user actions in the shown window are timed by the program itself
(QUILLERY_MEASURE, each a fresh start): the first title search (the search
page shown, the title typed, the search run until the find list is
painted), the statistics window's first grouping (the window opened, then
the publisher chosen until the groups are painted), and the first preview
(a title chosen until the preview shows its volume: the browser module
loaded and its engine started). Their figures are the program's own report
of each step, wall and processor time.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

MIB = 1024 * 1024


def run_once(argv, env=None, stdout=subprocess.DEVNULL, report=None):
    """Wall time and processor time in seconds, and peak resident size in
    bytes, of one process (with its children). With `report` (a dict), the
    steps the program measured itself ("measured <step>: <wall> ms wall,
    <processor> ms processor" on standard error) go into it."""
    start = time.perf_counter()
    proc = subprocess.Popen(argv, stdout=stdout, stderr=subprocess.PIPE, env=env)
    before = os.times()
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    after = os.times()
    err = proc.stderr.read().decode("utf-8", "replace")
    proc.stderr.close()
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit(f"whole-process measure failed ({proc.returncode}): {' '.join(argv)}\n{err}")
    # A floor run through sh has children of its own; os.times() counts the
    # processor time of every waited-for descendant.
    cpu = (after.children_user - before.children_user) + (after.children_system - before.children_system)
    if report is not None:
        for step, wall, processor in re.findall(r"^measured ([^:]+): (\d+) ms wall, (\d+) ms processor", err, re.M):
            report[step] = (int(wall) / 1000, int(processor) / 1000)
    return elapsed, cpu, usage.ru_maxrss * 1024


def prepare_folder(source, target):
    """A scratch data folder holding a copy of the generated collection."""
    os.makedirs(target, exist_ok=True)
    for name in ("BaseData.dat", "Kategorie.dat"):
        src, dst = os.path.join(source, name), os.path.join(target, name)
        if not os.path.exists(dst) or os.path.getsize(dst) != os.path.getsize(src):
            shutil.copyfile(src, dst)
    return target


def prepare_cp932_folder(cli, source, target):
    """A data folder holding the collection written in CP932 (made once by
    the CLI's own export, kept while its source stays the same size)."""
    os.makedirs(target, exist_ok=True)
    shutil.copyfile(os.path.join(source, "Kategorie.dat"), os.path.join(target, "Kategorie.dat"))
    out = os.path.join(target, "BaseData.dat")
    stamp = os.path.join(target, "source-size.txt")
    size = str(os.path.getsize(os.path.join(source, "BaseData.dat")))
    if not os.path.exists(out) or not os.path.exists(stamp) or open(stamp).read() != size:
        subprocess.run([cli, "--data", source, "export", "--encoding", "SHIFTJIS", out + ".tmp"], check=True,
                       stdout=subprocess.DEVNULL)
        os.replace(out + ".tmp", out)
        with open(stamp, "w") as f:
            f.write(size)
    return target


def floors(collection, scratch, cli, read_folder, cp932_collection):
    iconv = ["iconv", "-f", "UTF-16", "-t", "UTF-8", collection]
    copy = os.path.join(scratch, "floor-copy.dat")
    atomic = ("iconv -f UTF-16 -t UTF-8 \"$1\" >/dev/null && "
              "dd if=\"$1\" of=\"$2.tmp\" bs=1M conv=fsync status=none && mv \"$2.tmp\" \"$2\"")
    return {
        "load": ("iconv of the file", iconv),
        "write": ("iconv + copy, fsync, rename", ["sh", "-c", atomic, "sh", collection, copy]),
        "cp932": ("iconv -f CP932 of the CP932 file", ["iconv", "-f", "CP932", "-t", "UTF-8", cp932_collection]),
        "info": ("`quillery-cli info` of the file", [cli, "--data", read_folder, "info"]),
    }


def measures(build, size, data, scratch, large_only):
    cli = os.path.join(build, "bin", "quillery-cli")
    gui = os.path.join(build, "bin", "quillery")
    read_folder = prepare_folder(data, os.path.join(scratch, "read"))
    cp932_folder = prepare_cp932_folder(cli, data, os.path.join(scratch, "cp932"))
    edit_folder = prepare_folder(data, os.path.join(scratch, "edit"))
    home = os.path.join(scratch, "home")
    prepare_folder(data, os.path.join(home, "data"))
    export_file = os.path.join(scratch, "export.dat")
    # (name, command, floor, time goal as a ratio to the floor, peak goal as a ratio to the file). The
    # goals hold from 100 000 volumes: below, the program's own start and its libraries outweigh the file.
    held = size >= 100000
    time_goal, peak_goal = (3, 2.5) if held else (None, None)
    rows = [("info", [cli, "--data", read_folder, "info"], "load", time_goal, peak_goal),
            ("info (CP932 file)", [cli, "--data", cp932_folder, "info"], "cp932", time_goal, None),
            # The first search and the first grouping of a run: whatever they
            # prepare counts, as it does for a user after a start.
            ("search --title 林林", [cli, "--data", read_folder, "search", "--title", "林林"], "info",
             1.3 if held else None, None),
            ("stats Publication", [cli, "--data", read_folder, "stats", "Publication"], "info",
             1.3 if held else None, None)]
    if not large_only:
        rows += [
            ("list --items 0 --format tsv", [cli, "--data", read_folder, "list", "--items", "0", "--format", "tsv"],
             "load", None, None),
            ("tree", [cli, "--data", read_folder, "tree"], "load", None, None),
            ("edit (one record)", [cli, "--data", edit_folder, "edit", str(size // 2), "--set", "Memo=bench"],
             "write", time_goal, peak_goal),
            ("export UNICODE", [cli, "--data", read_folder, "export", export_file], "write", None, peak_goal),
        ]
    desktop = None
    if os.path.exists(gui) and os.environ.get("DISPLAY"):
        env = dict(os.environ, QUILLERY_HOME=home, QUILLERY_QUIT_WHEN_SHOWN="1", LANG="ja_JP.UTF-8")
        env.pop("QT_QPA_PLATFORM", None)
        # (wall limit in seconds, ratio to `info`, peak to the file)
        goal = (2.5, 1.6, 1.8) if size >= 1000000 else (0.4, None, 1.8) if size >= 100000 else None
        desktop = ("desktop: start to a shown, loaded main window", [gui], env, goal)
        # (QUILLERY_MEASURE, the steps it reports (the last one has the goal), its label, the goal in
        # seconds, held from 1 000 000 volumes)
        limit = 0.5 if size >= 1000000 else None
        actions = [("search:林林", ("search page shown", "title search"),
                    "desktop: first title search (林林), run to the painted find list", limit),
                   ("stats:13", ("statistics window shown", "statistics grouping"),
                    "desktop: statistics window's first grouping (publisher), chosen to the painted groups", limit),
                   # Where the browser engine's start went: the first volume shown in the preview.
                   ("preview", ("first preview",),
                    "desktop: first preview (a title clicked; the browser module loaded, its engine started)", None)]
        desktop = desktop + ([(dict(env, QUILLERY_MEASURE=request), steps, label, goal_s)
                              for request, steps, label, goal_s in actions],)
    return rows, desktop, os.path.join(read_folder, "BaseData.dat"), os.path.join(cp932_folder, "BaseData.dat")


def verdict(ratio, cpu_ratio, time_goal, peak_ratio, peak_goal):
    """The goal text and whether it is met. The time goal counts as met when
    the wall ratio is within it; when only the processor ratio is, the
    verdict says so (the wall time then waited for a busy machine)."""
    goals, missed = [], []
    if time_goal:
        goals.append(f"at most {time_goal}x the floor")
        if ratio > time_goal:
            missed.append("time (processor within)" if cpu_ratio <= time_goal else "time")
    if peak_goal:
        goals.append(f"peak at most {peak_goal}x the file")
        if peak_ratio > peak_goal:
            missed.append("peak")
    if not goals:
        return "", ""
    return "; ".join(goals), "met" if not missed else "not met: " + ", ".join(missed)


def fmt_time(seconds):
    return f"{seconds * 1000:.0f} ms" if seconds < 10 else f"{seconds:.1f} s"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", required=True, help="the release build folder (bin/quillery-cli, bin/quillery)")
    ap.add_argument("--data", required=True, help="the folder holding <volumes>/BaseData.dat")
    ap.add_argument("--sizes", default="100000", help="sizes with every measure")
    ap.add_argument("--large", default="", help="sizes with the load (info) and the desktop only")
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--table-out")
    args = ap.parse_args()

    plan = [(int(n), False) for n in args.sizes.split(",") if n]
    plan += [(int(n), True) for n in args.large.split(",") if n]
    lines = ["| volumes | measure | wall (median) | processor | floor | floor wall | floor processor | ratio (wall) "
             "| ratio (processor) | peak memory | peak / file | goal | |",
             "|---:|---|---:|---:|---|---:|---:|---:|---:|---:|---:|---|---|"]
    for size, large_only in plan:
        data = os.path.join(args.data, str(size))
        scratch = os.path.join(args.data, "whole", str(size))
        rows, desktop, collection, cp932_collection = measures(args.build, size, data, scratch, large_only)
        file_bytes = os.path.getsize(collection)
        cli = os.path.join(args.build, "bin", "quillery-cli")
        floor_cmds = floors(collection, scratch, cli, os.path.join(scratch, "read"), cp932_collection)
        runs = max(3, args.runs // 2) if size >= 1000000 else args.runs
        print(f"whole processes at {size} volumes ({runs} runs each) ...", file=sys.stderr)
        # One untimed round first: the page cache and the program's first-start files.
        for _, argv, *_ in rows:
            run_once(argv)
        for _, argv in floor_cmds.values():
            run_once(argv)
        if desktop:
            run_once(desktop[1], env=desktop[2])
            for action_env, *_ in desktop[4]:
                run_once(desktop[1], env=action_env)
        action_steps = {}
        times = {name: [] for name, *_ in rows}
        cpus = {name: [] for name, *_ in rows}
        peaks = {name: 0 for name, *_ in rows}
        floor_times = {key: [] for key in floor_cmds}
        floor_cpus = {key: [] for key in floor_cmds}
        desktop_times, desktop_cpus, desktop_peak = [], [], 0
        desktop_floor_times, desktop_floor_cpus = [], []
        for _ in range(runs):
            for name, argv, floor, *_ in rows:
                t, cpu, peak = run_once(argv)
                times[name].append(t)
                cpus[name].append(cpu)
                peaks[name] = max(peaks[name], peak)
                t, cpu, _ = run_once(floor_cmds[floor][1])
                floor_times[floor].append(t)
                floor_cpus[floor].append(cpu)
            if desktop:
                t, cpu, peak = run_once(desktop[1], env=desktop[2])
                desktop_times.append(t)
                desktop_cpus.append(cpu)
                desktop_peak = max(desktop_peak, peak)
                t, cpu, _ = run_once(floor_cmds["info"][1])
                desktop_floor_times.append(t)
                desktop_floor_cpus.append(cpu)
                for action_env, *_ in desktop[4]:
                    report = {}
                    run_once(desktop[1], env=action_env, report=report)
                    for step, figures in report.items():
                        action_steps.setdefault(step, []).append(figures)
        med = statistics.median
        for name, _, floor, time_goal, peak_goal in rows:
            ratio = med(times[name]) / med(floor_times[floor])
            cpu_ratio = med(cpus[name]) / med(floor_cpus[floor])
            goal, met = verdict(ratio, cpu_ratio, time_goal, peaks[name] / file_bytes, peak_goal)
            lines.append(f"| {size} | `quillery-cli {name}` | {fmt_time(med(times[name]))} | "
                         f"{fmt_time(med(cpus[name]))} | {floor_cmds[floor][0]} | {fmt_time(med(floor_times[floor]))} | "
                         f"{fmt_time(med(floor_cpus[floor]))} | {ratio:.2f}x | {cpu_ratio:.2f}x | "
                         f"{peaks[name] / MIB:.0f} MiB | {peaks[name] / file_bytes:.2f}x | {goal} | {met} |")
        if desktop:
            median, cpu = med(desktop_times), med(desktop_cpus)
            floor_wall, floor_cpu = med(desktop_floor_times), med(desktop_floor_cpus)
            ratio, cpu_ratio = median / floor_wall, cpu / floor_cpu
            peak_ratio = desktop_peak / file_bytes
            goal, met = "", ""
            if desktop[3]:
                limit, ratio_goal, peak_goal = desktop[3]
                goals = [f"within {limit} s"] + ([f"at most {ratio_goal}x the floor"] if ratio_goal else []) + \
                    [f"peak at most {peak_goal}x the file"]
                missed = ([] if median <= limit else ["time" if cpu > limit else "time (processor within)"]) + \
                    ([] if not ratio_goal or ratio <= ratio_goal else
                     ["ratio" if cpu_ratio > ratio_goal else "ratio (processor within)"]) + \
                    ([] if peak_ratio <= peak_goal else ["peak"])
                goal, met = "; ".join(goals), "met" if not missed else "not met: " + ", ".join(missed)
            lines.append(f"| {size} | {desktop[0]} | {fmt_time(median)} | {fmt_time(cpu)} | "
                         f"{floor_cmds['info'][0]} | {fmt_time(floor_wall)} | {fmt_time(floor_cpu)} | "
                         f"{ratio:.2f}x | {cpu_ratio:.2f}x | "
                         f"{desktop_peak / MIB:.0f} MiB | {peak_ratio:.2f}x | {goal} | {met} |")
        if desktop:
            # Each action's steps as the program reported them: the one
            # before (the page or the window shown), then the one with the goal.
            for _, steps, label, limit in desktop[4]:
                for step in steps:
                    figures = action_steps.get(step)
                    if not figures:
                        sys.exit(f"the desktop program did not report the step '{step}'")
                    wall, cpu = med(f[0] for f in figures), med(f[1] for f in figures)
                    goal, met = "", ""
                    if step == steps[-1] and limit:
                        goal = f"within {limit} s"
                        met = "met" if wall <= limit else ("not met: time (processor within)" if cpu <= limit
                                                           else "not met: time")
                    name = label if step == steps[-1] else f"desktop: {step}, the step before"
                    lines.append(f"| {size} | {name} | {fmt_time(wall)} | {fmt_time(cpu)} | | | | | | | | "
                                 f"{goal} | {met} |")
        lines.append(f"| {size} | collection file | {file_bytes / MIB:.1f} MiB | | | | | | | | | | |")
    table = "\n".join(lines) + "\n"
    if args.table_out:
        with open(args.table_out, "w", encoding="utf-8") as f:
            f.write(table)
    sys.stdout.write(table)


if __name__ == "__main__":
    main()
