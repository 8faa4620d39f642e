#!/usr/bin/env python3
"""The interactive debugger on a real terminal: zav runs under a pseudo-terminal, requests are
typed at its "#line ? " prompt and what reaches the screen is read back.

    debugger_pty.py ZAV

Each case writes a small program into a scratch folder and starts zav on it with the
pseudo-terminal as its controlling terminal and as its standard input, output and error.
"""
import os
import pty
import select
import signal
import subprocess
import sys
import tempfile
import time

ZAV = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else None
LIMIT = 10.0  # seconds any one wait may take before the case fails


class Failure(Exception):
    pass


class Session:
    """zav started on a pseudo-terminal; `seen` marks how much of the screen has been read."""

    def __init__(self, folder, program, env=None):
        with open(os.path.join(folder, "prog.rex"), "w") as f:
            f.write(program)
        self.screen = b""
        self.seen = 0
        self.status = None
        environment = dict(os.environ)
        for name in ("ZAV_ALT_DEBUG", "ZAV_EXECTRAC", "ZAV_TRACE_LOCAL"):
            environment.pop(name, None)
        environment.update(env or {})
        self.pid, self.master = pty.fork()
        if self.pid == 0:
            try:
                os.chdir(folder)
                os.execve(ZAV, [ZAV, "prog.rex"], environment)
            finally:
                os._exit(127)

    def read_some(self, timeout):
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.master, 4096)
        except OSError:
            data = b""
        if not data:
            return None
        self.screen += data.replace(b"\r\n", b"\n")
        return True

    def wait_for(self, text):
        """Waits for the text after what was read so far; answers what came before it."""
        text = text.encode()
        deadline = time.monotonic() + LIMIT
        while text not in self.screen[self.seen:]:
            left = deadline - time.monotonic()
            if left <= 0 or self.read_some(left) is None:
                raise Failure("never saw %r; the screen after the last step was %r" % (text, self.screen[self.seen:]))
        at = self.screen.index(text, self.seen)
        before = self.screen[self.seen:at].decode(errors="replace")
        self.seen = at + len(text)
        return before

    def request(self, line, prompt):
        """Types one request and waits for the next prompt; answers what was written between."""
        os.write(self.master, (line + "\n").encode())
        return self.wait_for(prompt)

    def exit_code(self):
        deadline = time.monotonic() + LIMIT
        while self.status is None:
            done, status = os.waitpid(self.pid, os.WNOHANG)
            if done:
                self.status = status
                break
            if time.monotonic() > deadline:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
                raise Failure("zav did not end; the screen was %r" % self.screen)
            self.read_some(0.05)
        while self.read_some(0.05):
            pass
        if os.WIFEXITED(self.status):
            return os.WEXITSTATUS(self.status)
        return -os.WTERMSIG(self.status)

    def rest(self):
        return self.screen[self.seen:].decode(errors="replace")

    def close(self):
        try:
            os.close(self.master)
        except OSError:
            pass


def expect(condition, message, shown):
    if not condition:
        raise Failure("%s; the screen showed %r" % (message, shown))


def expect_in(text, shown):
    expect(text in shown, "%r is missing" % text, shown)


HELP = (
    "Debug commands:\n"
    " args      -- show current procedure arguments\n"
    " br lno    -- set breakpoint at line lno (current source)\n"
    " cs        -- show call stack\n"
    " exit      -- end execution\n"
    " go [lno]  -- run to breakpoint & optionally set breakpoint at line lno\n"
    " lb        -- list breakpoints (current source)\n"
    " rb lno    -- remove breakpoint at line lno (current source)\n"
    " rb *      -- remove all breakpoints (current source)\n"
    " si        -- step into procedure\n"
    " so        -- step out of current procedure\n"
    " s         -- step to next instruction in current procedure\n"
    " (Enter)   -- step into procedure\n"
)

# Line numbers matter: the requests below name them.
STEPPING = """/* debugger session */
signal main
twice: return arg(1) * 2
main:
debugbreak
a = 1
call step a
b = twice(a)
call step b
do i = 1 to 2
  c = twice(i)
end
say 'done' a b c x
exit
step: procedure
  x = arg(1) + 1
  y = x + 1
  return
"""


def stepping_and_breakpoints(folder):
    s = Session(folder, STEPPING, {"ZAV_ALT_DEBUG": "Y"})
    try:
        shown = s.wait_for("#5 ? ")
        expect_in("   5 *-* debugbreak\n", shown)
        # Step over a call: the routine's clauses run without a stop.
        s.request("s", "#6 ? ")
        shown = s.request("s", "#7 ? ")
        expect(shown.startswith("s\nTrace request: s\n"), "the request was not echoed", shown)
        shown = s.request("s", "#8 ? ")
        expect("#16" not in shown and "#17" not in shown, "stopped inside the routine", shown)

        # Step into a function and look at it.
        shown = s.request("si", "#3 ? ")
        expect_in("Procedure level#2 -- procedure: TWICE\n", shown)
        expect_in("   3 *-* return arg(1)*2\n", shown)
        shown = s.request("cs", "#3 ? ")
        expect_in(" #2 ---  #FUNCTION : TWICE\n  Arg(1)\n    1\n #1 ---  #COMMAND : prog\n"
                  "There are no arguments to procedure: prog\n", shown)
        shown = s.request("args", "#3 ? ")
        expect_in("Trace request: args\n  Arg(1)\n    1\n", shown)
        # Step out: the next stop is in the caller.
        shown = s.request("so", "#9 ? ")
        expect("Procedure level#" not in shown, "step out announced a level", shown)

        # Into a routine with PROCEDURE, one step inside it, then out to the caller.
        shown = s.request("si", "#16 ? ")
        expect_in("  15 *-* STEP :\n", shown)
        s.request("s", "#17 ? ")
        s.request("so", "#10 ? ")

        # Breakpoints of the current source: set, refused, listed, removed.
        shown = s.request("br 99", "#10 ? ")
        expect_in("prog.rex only has 18 lines.\n", shown)
        shown = s.request("br x", "#10 ? ")
        expect_in("Unrecognized debug request (line# expected): br x\n\n" + HELP, shown)
        s.request("br 16", "#10 ? ")
        shown = s.request("lb", "#10 ? ")
        expect_in("\nThe following breakpoints are defined for ", shown)
        expect_in("prog.rex:\n #16 :   x = arg(1) + 1\n", shown)
        shown = s.request("rb 17", "#10 ? ")
        expect_in("A breakpoint is not defined at line #17 in ", shown)
        expect_in(" #16 :   x = arg(1) + 1\n", shown)
        shown = s.request("rb x", "#10 ? ")
        expect_in("Unrecognized debug request (breakpoint# expected): rb x\n\nDebug commands:\n", shown)
        s.request("rb 16", "#10 ? ")
        shown = s.request("lb", "#10 ? ")
        expect_in("\nNo breakpoints are defined for ", shown)

        # go 3 runs to the function's line, once per call.
        shown = s.request("go 3", "#3 ? ")
        expect_in("Break at line #3\n", shown)
        # The execution contexts, innermost first, each with its line and arguments.
        shown = s.request("context", "#3 ? ")
        expect_in("Trace request: context\nExecution context #1 -- TWICE #3 1\n"
                  "Execution context #2 -- prog #11 \n", shown)
        # Typed program text runs in the stopped activation's context.
        s.request("x = 'typed' || arg(1)", "#3 ? ")
        shown = s.request("say x arg(1) * 100", "#3 ? ")
        expect_in("typed1 100\n", shown)
        shown = s.request("call nosuch", "#3 ? ")
        expect_in("Error 43 ", shown)
        expect("Error occurred in statement" not in shown, "a full error report was written", shown)
        shown = s.request("go", "#3 ? ")
        expect_in("Break at line #3\n", shown)
        shown = s.request("rb *", "#3 ? ")
        expect_in("All breakpoints removed for ", shown)
        os.write(s.master, b"go\n")
        expect(s.exit_code() == 0, "exit code", s.rest())
        expect_in("done 1 2 4 typed1\n", s.rest())
    finally:
        s.close()


INTERACTIVE = """/* interactive trace */
trace ?r
a = 1
b = a + 1
say 'b is' b
"""


def interactive_trace_and_exit(folder):
    s = Session(folder, INTERACTIVE)
    try:
        shown = s.wait_for("#2 ? ")
        expect_in(" +++ Interactive trace ACTIVATED. +++\n", shown)
        shown = s.request("", "#3 ? ")
        expect_in("   3 *-* a =1\n   3 >>> \"1\"\n", shown)
        shown = s.request("say a + 41", "#3 ? ")
        expect_in("Trace request: say a + 41\n42\n", shown)
        expect(" >>> " not in shown and " >V> " not in shown, "typed text was traced", shown)
        shown = s.request("context", "#3 ? ")
        expect_in("Execution context #1 -- prog #3 \n", shown)
        expect("Execution context #2" not in shown, "a context beyond the program", shown)
        shown = s.request("help", "#3 ? ")
        expect_in(HELP, shown)
        os.write(s.master, b"exit\n")
        expect(s.exit_code() == 0, "exit code", s.rest())
        expect("b is" not in s.rest() and "4 *-*" not in s.rest(), "ran on after exit", s.rest())
    finally:
        s.close()


def skipped_pauses_and_long_requests(folder):
    program = "/* skips */\ntrace ?r\nn = 0\ntrace 2\nn = n + 1\nn = n + 1\nn = n + 1\nsay 'n is' n\n"
    s = Session(folder, program)
    try:
        s.wait_for("#2 ? ")
        s.request("", "#3 ? ")
        # TRACE typed at the prompt is taken; the number 2 skips the next two pauses.
        shown = s.request("trace 2", "#3 ? ")
        expect_in("Trace request: trace 2\n", shown)
        shown = s.request("", "#6 ? ")
        # The program's own TRACE is refused while interactive tracing is on.
        expect_in("   4 *-* trace 2\n +++ Trace request ignored because interactive trace is active +++\n"
                  "   5 *-* n =n+1\n", shown)
        # A request longer than the limit is refused whole; nothing of it runs.
        shown = s.request("say 'first';" + " " * 300 + "say 'second'", "#6 ? ")
        expect_in("Debug request refused", shown)
        expect("first" not in shown.split("refused", 1)[1] and "second" not in shown.split("refused", 1)[1],
               "part of a long request ran", shown)
        os.write(s.master, b"go\n")
        expect(s.exit_code() == 0, "exit code", s.rest())
        expect_in("n is 3\n", s.rest())
        expect("*-*" not in s.rest(), "tracing went on after go", s.rest())
    finally:
        s.close()


def end_of_input_runs_on_as_go(folder):
    s = Session(folder, INTERACTIVE)
    try:
        s.wait_for("#2 ? ")
        os.write(s.master, b"\x04")
        expect(s.exit_code() == 0, "exit code", s.rest())
        expect_in("End of terminal input", s.rest())
        expect_in("b is 2\n", s.rest())
        expect("*-*" not in s.rest(), "tracing went on after the end of input", s.rest())
    finally:
        s.close()


def no_terminal_runs_on_as_go(folder):
    with open(os.path.join(folder, "prog.rex"), "w") as f:
        f.write("/* no terminal */\ntrace ?r\na = 1\ndebugbreak\nsay 'a is' a\n")
    for alternative in ("N", "Y"):
        environment = dict(os.environ, ZAV_ALT_DEBUG=alternative)
        done = subprocess.run([ZAV, "prog.rex"], cwd=folder, stdin=subprocess.DEVNULL, capture_output=True,
                              start_new_session=True, timeout=LIMIT, env=environment)
        errors = done.stderr.decode()
        if done.returncode != 0 or done.stdout != b"a is 1\n" or errors.count("No terminal") != 1:
            raise Failure("without a terminal (ZAV_ALT_DEBUG=%s): rc %d, output %r, errors %r"
                          % (alternative, done.returncode, done.stdout, errors))


CASES = [
    stepping_and_breakpoints,
    interactive_trace_and_exit,
    skipped_pauses_and_long_requests,
    end_of_input_runs_on_as_go,
    no_terminal_runs_on_as_go,
]


def main():

    if ZAV is None or not os.access(ZAV, os.X_OK):
        print("usage: debugger_pty.py ZAV", file=sys.stderr)
        return 2
    failed = 0
    for case in CASES:
        with tempfile.TemporaryDirectory() as folder:
            try:
                case(folder)
                print("ok      %s" % case.__name__)
            except (Failure, subprocess.TimeoutExpired) as failure:
                failed += 1
                print("FAILED  %s: %s" % (case.__name__, failure))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
