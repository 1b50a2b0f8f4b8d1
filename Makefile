# Thin wrapper around CMake + Ninja. See README.md.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD?= build-bench
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GEN   = cmake -G Ninja -Wno-dev

.PHONY: all build run test asan bench fuzz install uninstall screenshots clean

all: build

build:
	@test -f $(BUILD)/build.ninja || $(CMAKE_GEN) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

# Starts the editor in the current terminal with the build folder as its home directory, where
# the help file KDXHELP.HLP is built; ARGS="..." passes the parameters after it (the wildcard
# "NUL" by default, which lists every file).
run: build
	exec $(BUILD)/kdxedit $(BUILD)/ $(if $(ARGS),$(ARGS),NUL)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

asan:
	@test -f $(ASAN_BUILD)/build.ninja || $(CMAKE_GEN) -S . -B $(ASAN_BUILD) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKDX_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

bench:
	@test -f $(BENCH_BUILD)/build.ninja || $(CMAKE_GEN) -S . -B $(BENCH_BUILD) \
	  -DCMAKE_BUILD_TYPE=Release -DKDX_BENCH=ON -DKDX_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bench/*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$b"; "$$b" || exit 1; fi; done

# Runs each fuzz target for a bounded time (FUZZ_SECONDS, default 60) on its kept corpus.
FUZZ_SECONDS ?= 60
fuzz:
	@test -f $(FUZZ_BUILD)/build.ninja || CXX=clang++ $(CMAKE_GEN) -S . -B $(FUZZ_BUILD) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKDX_FUZZ=ON -DKDX_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for f in $(FUZZ_BUILD)/tests/fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; name=$$(basename $$f); \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$name; \
	  "$$f" -max_total_time=$(FUZZ_SECONDS) $(FUZZ_BUILD)/corpus/$$name tests/fuzz/corpus/$$name || exit 1; \
	done

# Installs under PREFIX (bin/kdxedit and kdx, share/kdxedit/, share/man/man1/), below DESTDIR
# when it is given; the list of what was installed is kept in $(BUILD)/install_manifest.txt, from
# which `make uninstall` (with the same DESTDIR) removes it, and the program's own folder with it.
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing installed from $(BUILD)"; exit 1; }
	@while IFS= read -r file || [ -n "$$file" ]; do \
	  echo "removing $(DESTDIR)$$file"; rm -f -- "$(DESTDIR)$$file"; \
	  case $$file in */share/kdxedit/*) rmdir -- "$(DESTDIR)$${file%/*}" 2>/dev/null || true;; esac; \
	done < $(BUILD)/install_manifest.txt
	rm -f $(BUILD)/install_manifest.txt

# The README's pictures, made from the real program by the screenshot tool on sample files copied
# to a fixed place, so that the window titles are the same on every machine.
SCREENSHOT_DIR = /tmp/kdx-demo
screenshots: build
	rm -rf $(SCREENSHOT_DIR) && mkdir -p $(SCREENSHOT_DIR) && cp doc/samples/* $(SCREENSHOT_DIR)/
	cd $(SCREENSHOT_DIR) && $(CURDIR)/$(BUILD)/tools/kdxshot -o $(CURDIR)/doc/editor.svg \
	  -p $(SCREENSHOT_DIR)/ -p NUL -p wordcount.c -p "" -p Y -- \
	  Down Down Down Down Down Down Down Down Down Ctrl+K =b Down Down Down Down Ctrl+K =k Alt+S
	cd $(SCREENSHOT_DIR) && $(CURDIR)/$(BUILD)/tools/kdxshot -o $(CURDIR)/doc/dialog.svg \
	  -p $(SCREENSHOT_DIR)/ -p NUL -p "" -p files.lst -p Y -- Alt+W =t Alt+S =f =words
	rm -rf $(SCREENSHOT_DIR)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
