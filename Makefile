# Set-up, build and run. `make run` and `make test` work on a fresh Debian 12
# machine: they install what is missing first.
PKGS := qt6-base-dev libzip-dev libx11-dev cmake g++ ninja-build pkg-config \
        xvfb xauth imagemagick xdg-utils fonts-dejavu-core fonts-liberation2
BUILD := build
BUILD_SAN := build-asan
BUILD_FUZZ := build-fuzz
# `make fuzz` only: clang and its libFuzzer runtime.
FUZZ_PKGS := clang libclang-rt-14-dev
FUZZ_SECONDS := 60
FUZZ_TARGETS := $(basename $(notdir $(wildcard fuzz/fuzz_*.cpp)))
# The targets write a file per input: a memory file system when there is one.
FUZZ_TMP := $(shell [ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo /tmp)
DIST := dist
# WERROR=ON makes every compiler warning an error (CI builds that way).
WERROR := OFF
CMAKE_OPCIONES = -DKELV_WERROR=$(WERROR)
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps deps-fuzz deps-format configure build dist run test test-sanitize fuzz format-check bench skin clean

all: dist

# Installs the Debian packages of $(1) that are missing.
instalar = missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -eq 0 ] || SUDO=sudo; \
	  $$SUDO apt-get update -qq && \
	  $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

deps:
	@$(call instalar,$(PKGS))

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_OPCIONES)

# The program alone: `make run` builds nothing else.
build: configure
	cmake --build $(BUILD) -j $(JOBS) --target kelvandor

# The program folder. The executable and the converter are always replaced.
# The settings, catalogues and ROM database are copied only when missing:
# once the program has run they are the user's own. The help texts and the
# language files are copied when missing, and replaced by the repository's
# version only while they are still byte for byte what a build put there
# (a copy of each is kept in $(INSTALADOS)); one the user changed (or made
# a link) is kept, with a note when the repository has a new version of it.
# A dist/ laid out before those copies were kept counts a file as the
# build's own while it is byte for byte one that the repository shipped.
# The note on a kept language file names the keys it has no line for, so
# that the user can copy those lines over from data/LNG/.
USERDATA := Kelvan.cfg Kelvan.emu Kelvan.sye Kelvan.rom
REFRESCADOS := Kelvan.txt Kelvan.faq $(patsubst data/%,%,$(sort $(wildcard data/LNG/*.LNG)))
INSTALADOS := $(DIST)/.instalados
# The keys that language file $(1) has a line for and language file $(2)
# has not, each after a blank. A key's line starts with the key filled up
# with dots, as $(1) writes it before its "="; $(2) is read as UTF-8, or as
# Windows-1252 where it is not valid UTF-8.
claves_que_faltan = { if iconv -f UTF-8 -t UTF-8 "$(2)" >/dev/null 2>&1; then cat "$(2)"; \
	  else iconv -f WINDOWS-1252 -t UTF-8 "$(2)"; fi; } | \
	awk '{ sub(/\r$$/, "") } \
	  substr($$0, 1, 1) == "\047" { next } \
	  NR == FNR { i = index($$0, "=\""); if (i > 1) clave[++n] = substr($$0, 1, i - 1); next } \
	  { linea[++m] = $$0 } \
	  END { for (a = 1; a <= n; a++) { hay = 0; \
	          for (b = 1; b <= m && !hay; b++) if (index(linea[b], clave[a]) == 1) hay = 1; \
	          if (!hay) { c = clave[a]; sub(/\.+$$/, "", c); printf " %s", c } } }' "$(1)" -
dist: build
	mkdir -p $(DIST)/LNG $(INSTALADOS)/LNG
	cp -f $(BUILD)/kelvandor $(DIST)/kelvandor
	cp -f data/Cvtgif15.exe $(DIST)/Cvtgif15.exe
	chmod +x $(DIST)/Cvtgif15.exe
	for f in $(USERDATA); do [ -e "$(DIST)/$$f" ] || cp "data/$$f" "$(DIST)/$$f"; done
	@for f in $(REFRESCADOS); do \
	  nuevo="data/$$f"; puesto="$(DIST)/$$f"; copia="$(INSTALADOS)/$$f"; \
	  if [ ! -e "$$puesto" ] && [ ! -L "$$puesto" ]; then \
	    cp "$$nuevo" "$$puesto" && cp "$$nuevo" "$$copia" || exit 1; \
	  elif cmp -s "$$nuevo" "$$puesto"; then \
	    cp "$$nuevo" "$$copia" || exit 1; \
	  elif [ -f "$$puesto" ] && [ ! -L "$$puesto" ] && { \
	         { [ -f "$$copia" ] && cmp -s "$$copia" "$$puesto"; } || \
	         { [ ! -f "$$copia" ] && enviado=no && \
	           for v in $$(git rev-list HEAD -- "$$nuevo" 2>/dev/null); do \
	             if git show "$$v:$$nuevo" 2>/dev/null | cmp -s - "$$puesto"; then enviado=si; break; fi; \
	           done && [ $$enviado = si ]; }; }; then \
	    echo "Refreshing $$puesto"; \
	    cp "$$nuevo" "$$puesto" && cp "$$nuevo" "$$copia" || exit 1; \
	  elif ! cmp -s "$$nuevo" "$$copia"; then \
	    faltan=""; \
	    case "$$f" in LNG/*) faltan=$$($(call claves_que_faltan,$$nuevo,$$puesto));; esac; \
	    if [ -n "$$faltan" ]; then \
	      echo "Keeping $$puesto: changed since a build put it there. It has no line for$$faltan: copy those lines from $$nuevo"; \
	    else \
	      echo "Keeping $$puesto: changed since a build put it there. The new version is $$nuevo: bring your changes over to it, or delete $$puesto to get it"; \
	    fi; \
	  fi; \
	done

run: dist
	./$(DIST)/kelvandor

# Runs the suite of the build folder $(1). CTest shows a program that
# skipped a case as skipped, but not its output: each skipped case and its
# reason are then printed from CTest's log of the run.
ctest_en = cd $(1) && { QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS); codigo=$$?; \
	[ ! -f Testing/Temporary/LastTest.log ] || awk '/^[0-9]+\/[0-9]+ Test: /{prueba=$$3} \
	  /^SKIP *: /{if (!n++) print "Skipped:"; print "  " prueba ": " $$0}' Testing/Temporary/LastTest.log; \
	exit $$codigo; }

# The test programs and the fuzz targets' seed replays are built here only.
test: dist
	cmake --build $(BUILD) -j $(JOBS)
	$(call ctest_en,$(BUILD))

# The whole suite again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of its own.
test-sanitize: deps
	cmake -S . -B $(BUILD_SAN) -G Ninja -DKELV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_OPCIONES)
	cmake --build $(BUILD_SAN) -j $(JOBS)
	$(call ctest_en,$(BUILD_SAN))

# Each fuzz target for FUZZ_SECONDS seconds, built with clang and libFuzzer in
# a build folder of its own; new inputs go to build-fuzz/corpus/<target>,
# findings to build-fuzz/hallazgos/<target>.
deps-fuzz: deps
	@$(call instalar,$(FUZZ_PKGS))

fuzz: deps-fuzz
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DKELV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target $(FUZZ_TARGETS)
	@fallidos=""; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(BUILD_FUZZ)/corpus/$$t $(BUILD_FUZZ)/hallazgos/$$t; \
	  echo "== $$t"; \
	  TMPDIR=$(FUZZ_TMP) ./$(BUILD_FUZZ)/$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(BUILD_FUZZ)/hallazgos/$$t/ $(BUILD_FUZZ)/corpus/$$t fuzz/semillas/$$t \
	    || fallidos="$$fallidos $$t"; \
	done; \
	if [ -n "$$fallidos" ]; then echo "Findings in:$$fallidos"; exit 1; fi

# Checks that every C++ file follows .clang-format; changes nothing.
FORMAT_PKGS := clang-format
FORMATEADOS = $(shell git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'fuzz/*.cpp' 'fuzz/*.h' \
                'bench/*.cpp' 'bench/*.h' 'skin/*.cpp' 'skin/*.h')
deps-format:
	@$(call instalar,$(FORMAT_PKGS))

format-check: deps-format
	@if [ -z "$(strip $(FORMATEADOS))" ]; then echo "format-check: no C++ files listed (not a git checkout?)"; exit 1; fi
	@echo "clang-format --dry-run --Werror: $(words $(FORMATEADOS)) files"
	@clang-format --dry-run --Werror $(FORMATEADOS)

# The benchmark: a Release build of its own, so the test build is untouched.
BENCH_BUILD := build-release
bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_OPCIONES)
	cmake --build $(BENCH_BUILD) --target kelvbench -j $(JOBS)
	./$(BENCH_BUILD)/kelvbench

# Redraws the skin's pictures from skin/drawskin.cpp.
skin: build
	cmake --build $(BUILD) --target drawskin -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/drawskin skin

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ) $(BENCH_BUILD)
