// The pocket catalogue page (its real content is written with the page).
"use strict";
