/*
 * Quillery plug-in interface.
 *
 * A plug-in is a shared object ("*.so") in the program's plug-in folder
 * "DLL/". Quillery loads it with dlopen() for every call and closes it right
 * after, so a plug-in keeps nothing in memory between calls: settings belong
 * in its companion file (below), results in the exchange file.
 *
 * Strings
 *   Every text crossing this interface is a NUL-terminated UTF-8 string.
 *   Texts the host hands to a plug-in are read-only and valid for the call.
 *   Texts the host returns (the code checks) belong to the host and stay
 *   valid until the plug-in's worker returns; never free them.
 *
 * Entry points a plug-in exports (with C linkage, see QUILLERY_PLUGIN_EXPORT)
 *
 *   void funcGetInfo(char* b1, char* b2, char* b3, char* b4, char* b5,
 *                    char* b6, unsigned short size);
 *     Describes the plug-in. Each buffer holds `size` bytes (255); write at
 *     most size - 1 bytes plus a NUL into each:
 *       b1  unused
 *       b2  the name of the worker export
 *       b3  the display name (UTF-8; CP932 is accepted from old plug-ins)
 *       b4  the author
 *       b5  the version
 *       b6  the kind, one of:
 *             "0"  a menu command: its menu entry runs the worker
 *             "1"  runs at every load of a data folder; no menu command
 *             "2"  runs at every load and from its menu entry
 *             "3"  code lookup: turns one product code into records
 *             "4"  code fetch: turns a search request into product codes
 *
 *   void <worker>(const char* dataFolder, const char* exchangeFile,
 *                 const char* argument);
 *     The export named by b2. `dataFolder` ends with "/"; `exchangeFile` is
 *     the full path of "temp/Temp.dat". The worker may run on a lookup thread,
 *     not only on the thread of the window.
 *       kinds "0" to "2": `argument` is empty; the plug-in works through the
 *         host services below.
 *       kind "3": `argument` is one product code as the user entered it (up to
 *         26 characters). The worker rewrites the exchange file with what it
 *         found: one record per line in the collection line format, as in
 *         BaseData.dat: 71 columns of comma text, the value of item n in
 *         column n - 1 (items 1 to 68; column 19, the count, and columns 68
 *         to 70 stay empty). Build the lines with quillery/record_builder.h,
 *         which names the items, quotes the values and turns line breaks
 *         into "$$", so that no value lands in another column. No file or
 *         an empty file means nothing was found. The host does not empty the
 *         file between calls, so write it (or delete it) on every call.
 *       kind "4": `argument` is a search request of several lines; the
 *         worker writes the product codes it found to the exchange file, one
 *         per line. A line beginning with "#" is a note, not a code:
 *         "#cut <total>" says the search found <total> results and the
 *         plug-in's own limit left some out; the host tells the user.
 *     The host reads the exchange file as text: a byte-order mark selects
 *     UTF-8 or UTF-16; without one, valid UTF-8 is UTF-8, anything else CP932.
 *
 * Companion settings file
 *   The plug-in's file name with ".so" replaced by ".ini", in the plug-in
 *   folder. The host reads, for a kind "4" plug-in:
 *     [Name]    1, 2, 3    captions of the three keyword fields
 *                          (defaults "タイトル", "", "")
 *     [Option]  NewVolume  1 when the plug-in serves the new-release search
 *   A plug-in may keep its own settings there too (the shipped plug-ins keep
 *   the address of their service in [Service] BaseUrl).
 *
 * Host services
 *   The executables export the functions below by name; a plug-in calls them
 *   directly (they are resolved when the plug-in is loaded). They are safe to
 *   call from the thread that runs the worker. In the command-line tool the
 *   services that belong to the window do nothing.
 *
 * What a plug-in may call when
 *   Menu and start-up plug-ins (kinds "0" to "2") may call every service.
 *   While a lookup or a bulk run is going (kinds "3" and "4" at work for the
 *   entry form or the bulk registration), and while the bulk registration's
 *   results wait on its page for 登録 or 中止, RefreshFunc and InportFunc
 *   are refused: they do nothing and return at once (the user is told once
 *   per run). They are not postponed. Every other service may be called at
 *   any time.
 *
 * Records a lookup plug-in writes
 *   Each line is checked as it arrives: a line of fewer than 68 or more than
 *   71 fields (a value with a blank or comma left unquoted) is not taken,
 *   and the user is told for which code; the other lines are kept. The
 *   author names and readings of a taken line are brought into the form
 *   typed ones have (readings in half-width katakana, no blank between
 *   Japanese words or between family and given name).
 */
#ifndef QUILLERY_PLUGIN_H
#define QUILLERY_PLUGIN_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
#define QUILLERY_EXTERN_C extern "C"
#else
#define QUILLERY_EXTERN_C
#endif

/* Marks a plug-in's entry points: C linkage, visible in the shared object. */
#define QUILLERY_PLUGIN_EXPORT QUILLERY_EXTERN_C __attribute__((visibility("default")))

/* The size of each description buffer handed to funcGetInfo. */
#define QUILLERY_INFO_BUFFER_SIZE 255

/* The entry points' types, for hosts and tests that load plug-ins. */
typedef void (*QuilleryGetInfoFunc)(char* b1, char* b2, char* b3, char* b4, char* b5, char* b6,
                                    unsigned short size);
typedef void (*QuilleryWorkerFunc)(const char* dataFolder, const char* exchangeFile, const char* argument);

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Network ------------------------------------------------------------
 * Every download goes through the proxy settings of the program, with 10
 * second time-outs, verified https and a User-Agent naming Quillery and its
 * version. Requests to one host are made one at a time, with a short pause
 * (a program setting) after the previous one ended, so a plug-in need not
 * pace itself.
 * An answer is whole or the request failed: no connection, nothing heard
 * from the server for the time-out (before or during the body), an HTTP
 * error status such as 429, fewer bytes than promised or a connection lost.
 * A failure sets the stop flag and is told to the user with its cause after
 * the worker returns (the host notes it; nothing to do here). Pressing the
 * stop button ends a running transfer or a wait for the host at once; while
 * the flag is set no request starts (it fails at once).
 */

/* True when the address answered. On false a code taken off the bulk list by
 * the last code check goes back to the end of the list. */
bool InternetConnectFunc(const char* address);

/* Copies the first 255 bytes of the response body (up to the first zero byte
 * of each chunk) and a NUL into *buffer, which holds at least 256 bytes.
 * Leaves the buffer untouched when the address cannot be reached. */
void HTTPBDownloadFunc(char** buffer, const char* address);

/* Saves the response body to `targetPath`. No file when the network cannot
 * be used at all; an empty file when the request failed (never a part of
 * the body). */
void HTTPDownloadFunc(const char* targetPath, const char* address);

/* As HTTPDownloadFunc; false when the network cannot be used at all or
 * `targetPath` cannot be written. On any failure a code taken off the bulk
 * list by the last code check goes back to its end. */
bool HTTPBinaryDownloadFunc(const char* targetPath, const char* address);

/* As HTTPBinaryDownloadFunc with request flags, kept for old plug-ins; the
 * flags have no effect. */
bool HTTPFlagDownloadFunc(const char* targetPath, const char* address, uint32_t flags);

/* ---- Collection ---------------------------------------------------------- */

/* Reloads everything of the current data folder (plug-ins included).
 * Refused (does nothing) during a lookup or bulk run: see above. */
void RefreshFunc(void);

/* Copies `sourcePath` over `targetPath`. */
bool ExportFunc(const char* sourcePath, const char* targetPath);

/* Deletes `targetPath`, then writes the volumes of the search result list
 * there, in the list's order, as a record file (UTF-16 with a byte-order
 * mark, one collection line per volume). False, and no file, when no search
 * has been made since the collection was last loaded (and always in the
 * command-line tool); true and no file when the last search found nothing. */
bool SelectExportFunc(const char* targetPath);

/* Imports the record file at `path` into the collection. Refused (does
 * nothing) during a lookup or bulk run: see above. */
void InportFunc(const char* path);

/* ---- Product codes -------------------------------------------------------
 * Each returns the normalised code (host-owned, see Strings) or NULL when the
 * code is not valid. A valid code that is a line of the bulk code list is
 * taken off that list and becomes the pending code.
 */
const char* ISBNChkFunc(const char* code);
const char* JANChkFunc(const char* code);
const char* ASINChkFunc(const char* code);

/* Appends the lines of the text file at `path` to the bulk code list and
 * shows the bulk registration page. */
void AcquireCDShow(const char* path);

/* ---- Other services ------------------------------------------------------ */

/* Writes the host and every installed plug-in to `path`, one per line in
 * comma text: display name, author, version, file name (CP932). Always true. */
bool PluginListFunc(const char* path);

/* Converts the file at `path` from EUC-JP to Shift_JIS in place. */
void EucSjisFunc(const char* path);

/* Shows `text` as a warning and sets the stop flag, but only during a lookup
 * that uses a single shop plug-in; otherwise does nothing. */
void DllMessageAmazonEnd(const char* text);

/* ---- Wait window ---------------------------------------------------------- */

/* Opens the wait window with `caption` and clears the stop flag. */
void WaitWindowView(const char* caption);

/* Shows current/maximum on the wait window. False when the window is gone
 * (the user pressed stop): end the work. A maximum of 0 changes nothing. */
bool WaitBarView(int32_t current, int32_t maximum);

/* Closes the wait window without setting the stop flag. */
void WaitWindowClose(void);

#ifdef __cplusplus
}
#endif

#endif /* QUILLERY_PLUGIN_H */
