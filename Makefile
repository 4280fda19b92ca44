# Set-up, build and run. `make run` and `make test` work on a fresh Debian 12
# machine: they install what is missing first.
PKGS := qt6-base-dev libzip-dev libx11-dev cmake g++ ninja-build pkg-config \
        xvfb xauth zip imagemagick xdg-utils fonts-dejavu-core
BUILD := build
DIST := dist
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build dist run test bench skin clean

all: dist

deps:
	@missing=""; \
	for p in $(PKGS); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -eq 0 ] || SUDO=sudo; \
	  $$SUDO apt-get update -qq && \
	  $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS)

# The program folder. The executable and the converter are always replaced.
# The settings, catalogues and ROM database are copied only when missing:
# once the program has run they are the user's own. The help texts and the
# language files are refreshed when the repository's copy is newer (a
# language file the user edited in dist/ since is kept).
USERDATA := Kelvan.cfg Kelvan.emu Kelvan.sye Kelvan.rom
dist: build
	mkdir -p $(DIST)/LNG
	cp -f $(BUILD)/kelvandor $(DIST)/kelvandor
	cp -f data/Cvtgif15.exe $(DIST)/Cvtgif15.exe
	chmod +x $(DIST)/Cvtgif15.exe
	for f in $(USERDATA); do [ -e "$(DIST)/$$f" ] || cp "data/$$f" "$(DIST)/$$f"; done
	cp -u data/Kelvan.txt data/Kelvan.faq $(DIST)/
	cp -u data/LNG/*.LNG $(DIST)/LNG/

run: dist
	./$(DIST)/kelvandor

test: dist
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The benchmark: a Release build of its own, so the test build is untouched.
BENCH_BUILD := build-release
bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BENCH_BUILD) --target kelvbench -j $(JOBS)
	./$(BENCH_BUILD)/kelvbench

# Redraws the skin's pictures from skin/drawskin.cpp.
skin: build
	cmake --build $(BUILD) --target drawskin -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/drawskin skin

clean:
	rm -rf $(BUILD) $(BENCH_BUILD)
